#include "FrameMemo.h"

#include <cstring>

namespace orvi {

uchar* FrameMemo::Bits() {
    if (!own_) {
        own_ = std::make_unique_for_overwrite<uchar[]>(kOwnBytes);
    }
    return own_.get();
}

bool FrameMemo::Restore(const Key& key, QImage& frame) {
    const QRect r = key.Rect();
    if (!QRect(QPoint(0, 0), frame.size()).contains(r)) {
        return false;
    }
    const auto found = entries_.find(key.Hash());
    if (found == entries_.end() || !(found->second.key == key)) {
        return false;
    }
    const size_t rowBytes = size_t(r.width()) * sizeof(uint32_t);
    const uchar* from = Bits() + found->second.offset;
    for (int y = r.top(); y <= r.bottom(); ++y, from += rowBytes) {
        std::memcpy(frame.scanLine(y) + r.left() * sizeof(uint32_t), from, rowBytes);
    }
    ++restored_;
    return true;
}

void FrameMemo::Keep(Key key, QImage& frame) {
    const QRect r = key.Rect();
    const size_t rowBytes = size_t(r.width()) * sizeof(uint32_t);
    const size_t bytes = rowBytes * size_t(r.height());
    if (bytes == 0 || bytes > kOwnBytes / 4 || !QRect(QPoint(0, 0), frame.size()).contains(r)) {
        return;
    }
    // A part is kept only once a part of its place and size comes round again: a marble put
    // down soon after it was picked up pays for no copies it never shows again.
    if (seen_.size() >= kMostSeen) {
        seen_.clear();
    }
    const uint64_t place = (uint64_t(uint32_t(r.x())) << 48) ^ (uint64_t(uint32_t(r.y())) << 32) ^
                           (uint64_t(uint32_t(r.width())) << 16) ^ uint32_t(r.height());
    if (seen_.insert(place).second) {
        return;
    }
    uchar* bits = Bits();
    if (head_ + bytes > kOwnBytes) {
        head_ = 0;
        wrapped_ = true;
    }
    // Whatever lay where the copy goes gives way, as does an older copy of the same key.
    const size_t end = head_ + bytes;
    const auto overlaps = [&](size_t offset, const QRect& rect) {
        return offset < end &&
               offset + size_t(rect.width()) * rect.height() * sizeof(uint32_t) > head_;
    };
    if (const auto same = entries_.find(key.Hash()); same != entries_.end()) {
        entries_.erase(same);
    }
    if (wrapped_) {
        std::erase_if(entries_, [&](const auto& e) {
            return overlaps(e.second.offset, e.second.key.Rect());
        });
    }
    uchar* to = bits + head_;
    for (int y = r.top(); y <= r.bottom(); ++y, to += rowBytes) {
        std::memcpy(to, frame.constScanLine(y) + r.left() * sizeof(uint32_t), rowBytes);
    }
    const uint64_t hash = key.Hash();
    entries_.insert_or_assign(hash, Entry{std::move(key), head_});
    head_ = end;
}

void FrameMemo::Forget() {
    // Every frame of a move forgets; clearing a table wipes all its buckets, even when empty.
    if (!entries_.empty()) {
        entries_.clear();
    }
    if (!seen_.empty()) {
        seen_.clear();
    }
    head_ = 0;
    wrapped_ = false;
}

} // namespace orvi
