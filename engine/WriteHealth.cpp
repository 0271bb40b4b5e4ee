/*
 * Keeps the set of paths whose latest write failed, under one mutex, and lets a run of failures be
 * announced once.
 */
#include "WriteHealth.h"

namespace orvi {

void WriteHealth::Record(const std::string& path, bool written) {
    const std::lock_guard<std::mutex> guard(lock_);
    if (!written) {
        failing_.insert(path);
        return;
    }
    failing_.erase(path);
    // Only an empty set rearms the notice: with two files failing, one success leaves told_ set.
    if (failing_.empty()) {
        told_ = false;
    }
}

bool WriteHealth::Failing() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return !failing_.empty();
}

bool WriteHealth::TakeNewFailure() {
    const std::lock_guard<std::mutex> guard(lock_);
    if (failing_.empty() || told_) {
        return false;
    }
    told_ = true;
    return true;
}

void WriteHealth::Clear() {
    const std::lock_guard<std::mutex> guard(lock_);
    failing_.clear();
    told_ = false;
}

WriteHealth& GameFilesHealth() {
    static WriteHealth health;
    return health;
}

} // namespace orvi
