/*
 * Reads, replaces, removes and sets aside single files through POSIX and Linux calls, reporting
 * failure by return value. A replacement keeps a fixed order: follow the links, write a temporary
 * beside the target, sync and close it, rename it over the target, then sync the folder. Until the
 * rename the old file stays whole under its name, and a process killed before it leaves at most a
 * temporary, which the stale search later finds by its name pattern. Nothing is remembered between
 * calls; to skip an unchanged file, the caller passes back the identity from an earlier read.
 */
#include "DurableFile.h"

#include "FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace orvi {

namespace {

constexpr char kTemporaryMark[] = ".tmp";
constexpr char kUnreadableMark[] = ".unreadable-";
constexpr int kMaxLinkHops = 40;      // as many as the kernel itself follows
constexpr mode_t kNewFileMode = 0666; // narrowed by the umask
constexpr mode_t kPrivateMode = 0600;
constexpr mode_t kPermissionBits = 07777;
constexpr size_t kReadChunk = 1 << 16;
constexpr int kMaxAsideTries = 100;

FileIdentity IdentityOf(const struct stat& st) {
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
            static_cast<int64_t>(st.st_size), static_cast<int64_t>(st.st_mtim.tv_sec),
            static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

// ENOTDIR counts as well: a path that runs through something other than a folder names no file.
bool IsAbsence(int error) {
    return error == ENOENT || error == ENOTDIR;
}

// Works on the text alone and never yields an empty string: "a/b" gives "a", "/b" gives "/" and
// "b" gives ".".
std::string FolderOf(const std::string& path) {
    const size_t cut = path.rfind('/');
    if (cut == std::string::npos) {
        return ".";
    }
    return cut == 0 ? "/" : path.substr(0, cut);
}

std::string NameOf(const std::string& path) {
    const size_t cut = path.rfind('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// A rename or a removal is only durable once the folder that lists the name is on disk too.
void SyncFolder(const std::string& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) {
        ::fsync(dir.Get());
    }
}

// write may take only part of the bytes, so the view shrinks by what went out until it is empty.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A name beside the target that no other writer picks, so two running games never mix files.
std::string TemporaryName(const std::string& target) {
    std::random_device entropy;
    return target + kTemporaryMark + std::to_string(entropy()) + std::to_string(entropy());
}

// Accepts the stem followed by digits and nothing else. For the stem "save.tmp", "save.tmp42"
// passes, while "save.tmp" and "save.tmp4a" are left alone.
bool IsOurTemporary(const std::string& entry, const std::string& stem) {
    if (entry.size() <= stem.size() || entry.compare(0, stem.size(), stem) != 0) {
        return false;
    }
    for (size_t i = stem.size(); i < entry.size(); ++i) {
        if (entry[i] < '0' || entry[i] > '9') {
            return false;
        }
    }
    return true;
}

void RemoveStaleIn(const std::string& target, std::chrono::seconds age) {
    const std::string folder = FolderOf(target);
    const std::string stem = NameOf(target) + kTemporaryMark;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const time_t cutoff = std::time(nullptr) - static_cast<time_t>(age.count());
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat st = {};
        const std::string path = folder + "/" + name;
        if (IsOurTemporary(name, stem) && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_mtim.tv_sec < cutoff) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(dir);
}

std::string UtcStamp() {
    const time_t now = std::time(nullptr);
    struct tm utc = {};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

} // namespace

// Reaching maxBytes is no error: the state is Read and the rest of a longer file is left out
// without a sign.
FileContents ReadRegularFile(const std::string& path, size_t maxBytes,
                             const std::optional<FileIdentity>& known) {
    FileContents contents;
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) {
        contents.state = IsAbsence(errno) ? FileReadState::Missing : FileReadState::Unreadable;
        return contents;
    }
    struct stat st = {};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        contents.state = FileReadState::Unreadable;
        return contents;
    }
    // Taken from the open descriptor, so it describes the file being read even if the name passes
    // to another one, and before the first byte, so a size or time changed during the read no
    // longer matches it.
    contents.identity = IdentityOf(st);
    if (known && *known == contents.identity) {
        contents.state = FileReadState::Unchanged;
        return contents;
    }
    std::string bytes;
    char chunk[kReadChunk];
    while (bytes.size() < maxBytes) {
        const ssize_t got =
            ::read(fd.Get(), chunk, std::min(sizeof chunk, maxBytes - bytes.size()));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            contents.state = FileReadState::Unreadable;
            return contents;
        }
        if (got == 0) {
            break;
        }
        bytes.append(chunk, static_cast<size_t>(got));
    }
    contents.state = FileReadState::Read;
    contents.bytes = std::move(bytes);
    return contents;
}

// Only the last part of the path is examined here; links among its folders are left to the kernel.
// A name that does not exist ends the walk and is returned, and the hop limit ends a loop of
// links.
std::string FollowLinks(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st = {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return current;
        }
        // Some file systems, such as /proc, report size 0 for a link, hence the room of PATH_MAX.
        // readlink adds no terminating zero, so the string is cut to the returned length below.
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length <= 0) {
            return current;
        }
        target.resize(static_cast<size_t>(length));
        // A relative target counts from the link's own folder, not the working folder: "cfg/a"
        // pointing to "../b" becomes "cfg/../b".
        current = target.front() == '/' ? target : FolderOf(current) + "/" + target;
    }
    return current;
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
    const std::string target = FollowLinks(path);
    struct stat old = {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists ? !S_ISREG(old.st_mode) : !IsAbsence(errno)) {
        return false;
    }
    const std::string temporary = TemporaryName(target);
    // The temporary of a replacement starts private and gets the old mode before the first byte is
    // written, so the bytes are not exposed under a wider mode meanwhile.
    FileDescriptor fd(::open(temporary.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                             exists ? kPrivateMode : kNewFileMode));
    if (fd.Get() < 0) {
        return false;
    }
    const bool written = (!exists || ::fchmod(fd.Get(), old.st_mode & kPermissionBits) == 0) &&
                         WriteAll(fd.Get(), bytes) && ::fsync(fd.Get()) == 0;
    // Close stands first so that it runs even after a failed write; its own failure counts too,
    // since some file systems report write errors only there.
    if (!fd.Close() || !written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

bool RemoveRegularFile(const std::string& path) {
    const std::string target = FollowLinks(path);
    struct stat st = {};
    if (::lstat(target.c_str(), &st) != 0) {
        return IsAbsence(errno);
    }
    if (!S_ISREG(st.st_mode) || ::unlink(target.c_str()) != 0) {
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

std::optional<std::string> MoveAsideUnreadable(const std::string& path) {
    const std::string stem = path + kUnreadableMark + UtcStamp();
    for (int attempt = 0; attempt < kMaxAsideTries; ++attempt) {
        // Tries the stem, then the stem with -1 up to -99, as several files may be set aside
        // within one second.
        const std::string aside = attempt == 0 ? stem : stem + "-" + std::to_string(attempt);
        // Never onto a name that is taken: that would destroy what lies there instead.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            SyncFolder(FolderOf(path));
            return aside;
        }
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void RemoveStaleTemporaries(const std::string& path, std::chrono::seconds age) {
    RemoveStaleIn(path, age);
    // ReplaceFile puts its temporary beside the link's target, so that folder needs a search of
    // its own.
    const std::string target = FollowLinks(path);
    if (target != path) {
        RemoveStaleIn(target, age);
    }
}

} // namespace orvi
