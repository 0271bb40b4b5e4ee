#pragma once

#include "GameBoard.h"

#include <optional>
#include <string>

namespace orvi {

// What one save did.
struct SaveResult {
    bool done = false;                   // the game was written, or the old file removed
    std::optional<std::string> setAside; // where an unreadable old file was moved first
};

// The saved game of one run. A file that was there at start but could not be read (no
// permission, an I/O error, not a regular file) may still be the player's game: it is never
// removed or overwritten, but moved aside once there is a new game to keep.
class SavedGameSlot {
public:
    // No file: nothing is read or written, as for a game that never started.
    SavedGameSlot() = default;
    // The saved game at `path`.
    explicit SavedGameSlot(std::string path);

    // Restores the saved game; false when there is none to restore, and a new game starts.
    bool Load(GameBoard& board, GemList& gems);
    // Keeps the game for the next run, or removes a finished one, by the rule of SaveGame.
    SaveResult Save(const GameBoard& board);

private:
    std::string path_;
    bool keepOld_ = false;
};

} // namespace orvi
