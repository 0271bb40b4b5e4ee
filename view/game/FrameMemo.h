#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace orvi {

// Rectangles of the frame as composed before, kept with what they were composed from, so that a
// rectangle made of the very same things again is copied instead of composed. A bouncing marble
// passes the same heights over and over; on a large window composing its part touches the
// background, two sprites and the frame far apart, while a kept copy lies in one piece.
//
// The copies lie one after the other in a store used round and round, the oldest giving way.
class FrameMemo {
public:
    // What a rectangle of the frame is made of. Two rectangles with equal keys hold equal pixels.
    class Key {
    public:
        explicit Key(const QRect& rect) : rect_(rect) { Add(rect); }
        // Adds one thing the rectangle's pixels depend on, in drawing order.
        void Add(int64_t value) {
            parts_.push_back(value);
            hash_ = (hash_ ^ static_cast<uint64_t>(value)) * 0x100000001b3ULL;
        }
        void Add(const QRect& r) {
            Add((int64_t(r.x()) << 32) | uint32_t(r.y()));
            Add((int64_t(r.width()) << 32) | uint32_t(r.height()));
        }
        const QRect& Rect() const { return rect_; }
        uint64_t Hash() const { return hash_; }
        bool operator==(const Key& o) const {
            return hash_ == o.hash_ && rect_ == o.rect_ && parts_ == o.parts_;
        }

    private:
        QRect rect_;
        std::vector<int64_t> parts_;
        uint64_t hash_ = 0xcbf29ce484222325ULL;
    };

    FrameMemo() = default;
    // What is kept is a cache of one painter's frames: a copy starts with nothing kept.
    FrameMemo(const FrameMemo&) {}
    FrameMemo& operator=(const FrameMemo& o) {
        if (this != &o) {
            Forget();
        }
        return *this;
    }
    FrameMemo(FrameMemo&&) = default;
    FrameMemo& operator=(FrameMemo&&) = default;

    // Copies the pixels kept for `key` into its rectangle of `frame` (RGB32); false when none
    // are kept.
    bool Restore(const Key& key, QImage& frame);
    // Keeps the pixels of `key`'s rectangle of `frame`, as composed from what the key names.
    void Keep(Key key, QImage& frame);
    // Lets go of everything kept, for a frame that is composed whole next.
    void Forget();
    // How many rectangles were copied instead of composed.
    int Restored() const { return restored_; }

private:
    struct Entry {
        Key key;
        size_t offset = 0;
    };
    static constexpr size_t kOwnBytes = size_t(32) << 20;

    uchar* Bits();

    std::unique_ptr<uchar[]> own_;                // the store, made on first use
    std::unordered_map<uint64_t, Entry> entries_; // by the keys' hashes
    size_t head_ = 0;                             // where the next copy goes
    bool wrapped_ = false; // whether the store has been gone round, so copies give way
    static constexpr size_t kMostSeen = 4096;
    std::unordered_set<uint64_t> seen_; // the places and sizes of parts composed lately
    int restored_ = 0;
};

} // namespace orvi
