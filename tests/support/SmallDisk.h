#pragma once

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace orvi::test {

// A real small file system over a folder for one test, so that a write can run out of room as
// on a full disk. Mounting needs root (or the right to mount); where it is refused the test
// says so and is skipped. Unmounted, with all it held, when the test ends.
class SmallDisk {
public:
    // Mounts a file system of `bytes` (rounded up to whole pages) over `folder`, creating the
    // folder when it is missing.
    SmallDisk(const std::string& folder, size_t bytes) : folder_(folder) {
        std::error_code ignored;
        std::filesystem::create_directories(folder_, ignored);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) ==
            0) {
            mounted_ = true;
        } else {
            refusal_ = std::strerror(errno);
        }
    }
    ~SmallDisk() {
        if (mounted_) {
            ::umount2(folder_.c_str(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    // Why mounting was refused, for the message of a skipped test.
    std::string Refusal() const {
        return "a small file system cannot be mounted over " + folder_ + " (" + refusal_ +
               "); this needs root";
    }

    // Takes every byte still free, down to the last one.
    void Fill() {
        const std::string path = folder_ + "/filler" + std::to_string(fillers_++);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) {
            return;
        }
        static const char block[4096] = {};
        for (size_t size = sizeof block; size > 0; size /= 2) {
            while (::write(fd, block, size) == static_cast<ssize_t>(size)) {
            }
        }
        ::close(fd);
    }
    // Gives back all that Fill took.
    void Free() {
        for (int i = 0; i < fillers_; ++i) {
            ::unlink((folder_ + "/filler" + std::to_string(i)).c_str());
        }
        fillers_ = 0;
    }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string refusal_;
    int fillers_ = 0;
};

} // namespace orvi::test
