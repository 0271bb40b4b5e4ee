#include "FrameMemo.h"

#include <cstring>

namespace orvi {

void FrameMemo::UseStore(Store store) {
    Clear();
    store_ = std::move(store);
    if (store_.bits != nullptr) {
        own_.reset();
    }
}

size_t FrameMemo::Capacity() const {
    return store_.bits != nullptr ? store_.bytes : kOwnBytes;
}

uchar* FrameMemo::Bits() {
    if (store_.bits != nullptr) {
        return store_.bits;
    }
    if (!own_) {
        own_ = std::make_unique_for_overwrite<uchar[]>(kOwnBytes);
    }
    return own_.get();
}

std::optional<FrameMemo::Kept> FrameMemo::Restore(const Key& key, QImage& frame) {
    const QRect r = key.Rect();
    if (!QRect(QPoint(0, 0), frame.size()).contains(r)) {
        return std::nullopt;
    }
    const auto found = entries_.find(key.Hash());
    if (found == entries_.end() || !(found->second.key == key)) {
        return std::nullopt;
    }
    const Entry& entry = found->second;
    const size_t rowBytes = size_t(r.width()) * sizeof(uint32_t);
    const uchar* from = Bits() + entry.offset;
    for (int y = r.top(); y <= r.bottom(); ++y, from += rowBytes) {
        std::memcpy(frame.scanLine(y) + r.left() * sizeof(uint32_t), from, rowBytes);
    }
    ++restored_;
    return Kept{r, entry.offset, key.Hash()};
}

void FrameMemo::Keep(Key key, const QImage& frame) {
    const QRect r = key.Rect();
    const size_t rowBytes = size_t(r.width()) * sizeof(uint32_t);
    const size_t bytes = rowBytes * size_t(r.height());
    if (bytes == 0 || bytes > Capacity() / 4 || !QRect(QPoint(0, 0), frame.size()).contains(r)) {
        return;
    }
    uchar* bits = Bits();
    if (store_.beforeWriting) {
        store_.beforeWriting();
    }
    if (head_ + bytes > Capacity()) {
        head_ = 0;
    }
    // Whatever lay where the copy goes gives way, as does an older copy of the same key.
    const size_t end = head_ + bytes;
    std::erase_if(entries_, [&](const auto& e) {
        const Entry& old = e.second;
        return e.first == key.Hash() || (old.offset < end && old.offset + old.bytes > head_);
    });
    uchar* to = bits + head_;
    for (int y = r.top(); y <= r.bottom(); ++y, to += rowBytes) {
        std::memcpy(to, frame.constScanLine(y) + r.left() * sizeof(uint32_t), rowBytes);
    }
    const uint64_t hash = key.Hash();
    entries_.insert_or_assign(hash, Entry{std::move(key), head_, bytes});
    head_ = end;
}

bool FrameMemo::Holds(const Kept& kept) const {
    const auto found = entries_.find(kept.hash);
    return found != entries_.end() && found->second.offset == kept.offset &&
           found->second.key.Rect() == kept.rect;
}

void FrameMemo::Clear() {
    entries_.clear();
    head_ = 0;
}

} // namespace orvi
