/*
 * Guards one save path. Load notes in keepOld_ whether the file there was unreadable, and the next
 * Save with a game worth keeping moves that file aside before writing.
 */
#include "SavedGameSlot.h"

#include "DurableFile.h"
#include "SavedGame.h"
#include "WriteHealth.h"

#include <filesystem>
#include <system_error>

namespace orvi {

SavedGameSlot::SavedGameSlot(std::string path) : path_(std::move(path)) {}

bool SavedGameSlot::Load(GameBoard& board, GemList& gems) {
    if (path_.empty()) {
        return false;
    }
    const SavedGameLoad outcome = LoadSavedGame(path_, board, gems);
    keepOld_ = outcome == SavedGameLoad::Unreadable;
    return outcome == SavedGameLoad::Restored;
}

SaveResult SavedGameSlot::Save(const GameBoard& board) {
    SaveResult result;
    if (path_.empty()) {
        return result;
    }
    if (keepOld_) {
        // SaveGame may remove the file, so it is not called here; keepOld_ stays set for a later
        // save.
        if (!WorthSaving(board)) {
            result.done = true;
            return result;
        }
        std::error_code error;
        // symlink_status does not follow links, so a dangling link counts as existing too.
        if (std::filesystem::exists(std::filesystem::symlink_status(path_, error))) {
            result.setAside = MoveAsideUnreadable(path_);
            if (!result.setAside) {
                GameFilesHealth().Record(path_, false);
                return result;
            }
        }
        keepOld_ = false;
    }
    result.done = SaveGame(board, path_);
    GameFilesHealth().Record(path_, result.done);
    return result;
}

} // namespace orvi
