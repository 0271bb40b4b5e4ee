#include "FrameMemo.h"

#include <cstring>

namespace orvi {

void FrameMemo::UseStore(Store store) {
    Forget();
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

std::optional<FrameMemo::Kept> FrameMemo::Restore(const Key& key, QImage& frame, bool later) {
    const QRect r = key.Rect();
    if (!QRect(QPoint(0, 0), frame.size()).contains(r)) {
        return std::nullopt;
    }
    const auto found = entries_.find(key.Hash());
    if (found == entries_.end() || !(found->second.key == key)) {
        return std::nullopt;
    }
    const Kept kept{r, found->second.offset, key.Hash()};
    if (later) {
        pending_.push_back({kept, QRegion(r)});
    } else {
        Pay(frame, {kept, QRegion(r)});
    }
    ++restored_;
    return kept;
}

void FrameMemo::Pay(QImage& frame, const Pending& p) {
    const Kept& kept = p.kept;
    if (!QRect(QPoint(0, 0), frame.size()).contains(kept.rect)) {
        return; // a frame of another size, composed whole anyway
    }
    const size_t rowBytes = size_t(kept.rect.width()) * sizeof(uint32_t);
    for (const QRect& part : p.owed) {
        const size_t at = kept.offset + size_t(part.top() - kept.rect.top()) * rowBytes +
                          size_t(part.left() - kept.rect.left()) * sizeof(uint32_t);
        const size_t partBytes = size_t(part.width()) * sizeof(uint32_t);
        const uchar* from = Bits() + at;
        for (int y = part.top(); y <= part.bottom(); ++y, from += rowBytes) {
            std::memcpy(frame.scanLine(y) + part.left() * sizeof(uint32_t), from, partBytes);
        }
    }
}

namespace {

size_t AreaOf(const QRegion& region) {
    size_t area = 0;
    for (const QRect& r : region) {
        area += size_t(r.width()) * size_t(r.height());
    }
    return area;
}

} // namespace

void FrameMemo::Redrawing(const QRegion& region, QImage& frame) {
    const QRect around = region.boundingRect();
    std::erase_if(pending_, [&](Pending& p) {
        if (!p.owed.boundingRect().intersects(around)) {
            return false;
        }
        p.owed -= region;
        // The next heights of a bounce leave a line or two of each debt; carrying such slivers
        // from frame to frame costs more region arithmetic than copying them in now.
        if (!p.owed.isEmpty() && AreaOf(p.owed) <= kPaidAtOnce) {
            Pay(frame, p);
            return true;
        }
        return p.owed.isEmpty();
    });
    // A long bounce leaves many small debts; the oldest are paid.
    while (pending_.size() > kMostPending) {
        Pay(frame, pending_.front());
        pending_.erase(pending_.begin());
    }
}

void FrameMemo::Settle(QImage& frame) {
    for (const Pending& p : pending_) {
        Pay(frame, p);
    }
    pending_.clear();
}

void FrameMemo::Keep(Key key, QImage& frame) {
    const QRect r = key.Rect();
    const size_t rowBytes = size_t(r.width()) * sizeof(uint32_t);
    const size_t bytes = rowBytes * size_t(r.height());
    if (bytes == 0 || bytes > Capacity() / 4 || !QRect(QPoint(0, 0), frame.size()).contains(r)) {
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
    if (store_.beforeWriting) {
        store_.beforeWriting();
    }
    if (head_ + bytes > Capacity()) {
        head_ = 0;
        wrapped_ = true;
    }
    // Whatever lay where the copy goes gives way, as does an older copy of the same key; what
    // the frame still lacks of it goes into the frame first.
    const size_t end = head_ + bytes;
    const auto overlaps = [&](size_t offset, const QRect& rect) {
        return offset < end &&
               offset + size_t(rect.width()) * rect.height() * sizeof(uint32_t) > head_;
    };
    std::erase_if(pending_, [&](const Pending& p) {
        if (overlaps(p.kept.offset, p.kept.rect)) {
            Pay(frame, p);
            return true;
        }
        return false;
    });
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

bool FrameMemo::Holds(const Kept& kept) const {
    const auto found = entries_.find(kept.hash);
    return found != entries_.end() && found->second.offset == kept.offset &&
           found->second.key.Rect() == kept.rect;
}

void FrameMemo::Clear(QImage& frame) {
    Settle(frame);
    Forget();
}

void FrameMemo::Forget() {
    // Every frame of a move forgets; clearing a table wipes all its buckets, even when empty.
    if (!entries_.empty()) {
        entries_.clear();
    }
    if (!seen_.empty()) {
        seen_.clear();
    }
    pending_.clear();
    head_ = 0;
    wrapped_ = false;
}

} // namespace orvi
