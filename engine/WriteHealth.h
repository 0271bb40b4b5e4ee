#pragma once

#include <mutex>
#include <set>
#include <string>

namespace orvi {

// Whether the game's own files (the saved game, the settings file) could be written lately. A
// full disk or a read-only folder fails every write from then on, so the player is told once
// when the writes begin to fail, not at every turn, and again only after they have all gone
// through and failed anew.
class WriteHealth {
public:
    // A write of the file at `path` went through, or did not.
    void Record(const std::string& path, bool written);
    // Whether the last write of some file failed.
    bool Failing() const;
    // True for the first call after the writes began to fail, false until every failing file
    // has been written again and a write has failed once more.
    bool TakeNewFailure();
    // Forgets every failure, as at the start of the program.
    void Clear();

private:
    mutable std::mutex lock_;
    std::set<std::string> failing_;
    bool told_ = false;
};

// The one record of the running program, which every writer of the game's files keeps.
WriteHealth& GameFilesHealth();

} // namespace orvi
