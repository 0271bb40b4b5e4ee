#include "FrameMemo.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace orvi {

bool FrameMemo::Restore(const Key& key, QImage& frame) {
    const QRect r = key.Rect();
    if (!QRect(QPoint(0, 0), frame.size()).contains(r)) {
        return false;
    }
    const auto found = entries_.find(key.Hash());
    if (found == entries_.end() || !(found->second.key == key)) {
        return false;
    }
    Entry* entry = &found->second;
    const uint32_t* from = entry->pixels.get();
    const size_t rowBytes = size_t(r.width()) * sizeof(uint32_t);
    for (int y = r.top(); y <= r.bottom(); ++y, from += r.width()) {
        std::memcpy(frame.scanLine(y) + r.left() * sizeof(uint32_t), from, rowBytes);
    }
    entry->lastUse = ++uses_;
    ++restored_;
    return true;
}

void FrameMemo::Keep(Key key, const QImage& frame) {
    const QRect r = key.Rect();
    const size_t bytes = size_t(r.width()) * r.height() * sizeof(uint32_t);
    if (bytes == 0 || bytes > kMostBytes / 4 || !QRect(QPoint(0, 0), frame.size()).contains(r)) {
        return;
    }
    if (const auto same = entries_.find(key.Hash()); same != entries_.end()) {
        bytes_ -= same->second.bytes;
        entries_.erase(same);
    }
    // The least lately shown go first.
    while (bytes_ + bytes > kMostBytes && !entries_.empty()) {
        const auto oldest =
            std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
                return a.second.lastUse < b.second.lastUse;
            });
        bytes_ -= oldest->second.bytes;
        entries_.erase(oldest);
    }
    Entry entry{std::move(key),
                std::make_unique_for_overwrite<uint32_t[]>(bytes / sizeof(uint32_t)), bytes,
                ++uses_};
    uint32_t* to = entry.pixels.get();
    for (int y = r.top(); y <= r.bottom(); ++y, to += r.width()) {
        std::memcpy(to, frame.constScanLine(y) + r.left() * sizeof(uint32_t),
                    size_t(r.width()) * sizeof(uint32_t));
    }
    bytes_ += bytes;
    const uint64_t hash = entry.key.Hash();
    entries_.insert_or_assign(hash, std::move(entry));
}

void FrameMemo::Clear() {
    entries_.clear();
    bytes_ = 0;
}

} // namespace orvi
