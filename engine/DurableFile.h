#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The game's own files (the saved game, the settings file) as the player may leave them: a
// FIFO, a folder, a link or a file no one can read in their place must never stall or cost the
// game. Reads never wait; writes replace a file in one step, durably, keeping its mode and its
// links.

namespace orvi {

// What a file is on disk: a changed file changes at least one of these.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

// How a read of a file went.
enum class FileReadState {
    Missing,    // nothing there
    Read,       // a regular file, read
    Unchanged,  // a regular file with the identity the caller already knew; not read
    Unreadable, // there, but no permission, an I/O error, or not a regular file
};

// A file's bytes and identity, as far as a read got.
struct FileContents {
    FileReadState state = FileReadState::Missing;
    std::string bytes;
    FileIdentity identity;
};

// Reads at most `maxBytes` of a regular file without ever waiting for a writer; a file whose
// identity equals `known` is not read again.
FileContents ReadRegularFile(const std::string& path, size_t maxBytes,
                             const std::optional<FileIdentity>& known = std::nullopt);

// The file a path names once every symbolic link on the way is followed (the path itself when
// it is no link); a link to nothing names the file it would create.
std::string FollowLinks(const std::string& path);

// Replaces the file at `path` (or, for a link, its target) by `bytes` in one step: the new
// file is on disk, with the old one's mode, before it takes the name. Refused for anything but
// a regular file; false when nothing was changed.
bool ReplaceFile(const std::string& path, std::string_view bytes);

// Removes a regular file (a link's target, keeping the link), durably; true when there is no
// such file afterwards. Anything but a regular file is left alone, and false.
bool RemoveRegularFile(const std::string& path);

// Renames whatever is at `path` (a link itself, not its target) to a free name that says it
// could not be read; that name, or nothing when it could not be moved.
std::optional<std::string> MoveAsideUnreadable(const std::string& path);

// Removes the temporaries that replacing the file at `path` leaves when killed half-way, once
// they are older than `age`: younger ones may belong to a copy of the game writing right now.
void RemoveStaleTemporaries(const std::string& path, std::chrono::seconds age);

} // namespace orvi
