/*
 * Draws sprites straight into the frame's pixels, row by row. Blend and BlendScaled cut the target
 * to the clip and the frame, ask RowsOf for what each sprite row holds, and pass the columns left
 * over by the hidden spans to BlendLearnt; a sprite stretched sideways is instead resampled and
 * blended whole. OpaqueColumns reads the same learnt rows, so its spans can serve as the hidden
 * columns of sprites drawn earlier. The learnt rows and the scratch rows are shared between calls,
 * so one blender cannot serve two threads at once.
 */
#include "SpriteBlender.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// On x86 the blend loops are built twice, for AVX2 and for any processor of the family, and
// the loader takes the one the machine runs; other architectures have one build, vectorised for
// what their baseline has.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define ORVI_BLEND_CLONES __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef ORVI_BLEND_CLONES
#define ORVI_BLEND_CLONES
#endif

namespace orvi {

namespace {

// x × a / 255 in each of the four bytes, rounded as the raster painter rounds.
inline uint32_t ByteMul(uint32_t x, uint32_t a) {
    // Two bytes are multiplied at once, each in its own 16 bits: the largest product, 255 × 255 =
    // 65025, still fits with its rounding. A byte of 200 at 128 gives 25600, plus 100 and 128 is
    // 25828, and the high byte is 100.
    uint32_t t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    uint32_t u = ((x >> 8) & 0xff00ffu) * a;
    u = (u + ((u >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return u | t;
}

// Source over, without branches so that the loop vectorises: an opaque source pixel leaves
// nothing of the destination and a clear one leaves the destination as it was, exactly.
ORVI_BLEND_CLONES void BlendRow(uint32_t* __restrict to, const uint32_t* __restrict from, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t s = from[i];
        // No byte carries into its neighbour, because a premultiplied colour is at most its alpha:
        // 100 at alpha 128 over 200 gives 100 + 100, and the frame's alpha gives 128 + 127 = 255.
        to[i] = s + ByteMul(to[i], 255u - (s >> 24));
    }
}

ORVI_BLEND_CLONES void BlendRowFaded(uint32_t* __restrict to, const uint32_t* __restrict from,
                                     int n, uint32_t alpha) {
    for (int i = 0; i < n; ++i) {
        // The source's alpha fades along with its colours, so an opaque pixel at 128 lets 127
        // parts in 255 of the frame through.
        const uint32_t s = ByteMul(from[i], alpha);
        to[i] = s + ByteMul(to[i], 255u - (s >> 24));
    }
}

// A saturating add on every byte: the opaque alpha byte stays 255.
ORVI_BLEND_CLONES void BrightenBytes(uint8_t* __restrict bytes, int n, uint8_t add) {
    for (int i = 0; i < n; ++i) {
        // Summed wider than a byte, 250 + 10 is seen as 260 and held at 255 instead of wrapping to
        // 4.
        const unsigned sum = bytes[i] + add;
        bytes[i] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
    }
}

} // namespace

void SpriteBlender::BrightenRow(uint32_t* row, int n, int add) {
    BrightenBytes(reinterpret_cast<uint8_t*>(row), n * 4, static_cast<uint8_t>(add));
}

bool SpriteBlender::Handles(const QImage& sprite) {
    // Row keeps columns in 16 bits, and its end may equal the width, so 32767 is the widest that
    // fits.
    return sprite.format() == QImage::Format_ARGB32_Premultiplied && sprite.width() < 32768;
}

// The reference stays good until a later call empties the map, so it is used before another sprite
// is looked up.
const std::vector<SpriteBlender::Row>& SpriteBlender::RowsOf(const QImage& sprite) {
    const auto known = rows_.find(sprite.cacheKey());
    if (known != rows_.end()) {
        return known->second;
    }
    if (rows_.size() >= kKeptSprites) {
        rows_.clear(); // the pictures of earlier layouts
    }
    std::vector<Row> rows(static_cast<size_t>(sprite.height()));
    const int w = sprite.width();
    for (int y = 0; y < sprite.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(sprite.constScanLine(y));
        Row& row = rows[static_cast<size_t>(y)];
        int first = 0;
        while (first < w && line[first] == 0) {
            ++first;
        }
        int end = w;
        while (end > first && line[end - 1] == 0) {
            --end;
        }
        // Just the first opaque run is noted. Alphas 0, 90, 255, 255, 40, 255, 0 give the part [1,
        // 6) and the run [2, 4); the lone opaque pixel at 5 is blended, with the same result as a
        // copy.
        int opaqueFirst = first;
        while (opaqueFirst < end && (line[opaqueFirst] >> 24) != 255) {
            ++opaqueFirst;
        }
        int opaqueEnd = opaqueFirst;
        while (opaqueEnd < end && (line[opaqueEnd] >> 24) == 255) {
            ++opaqueEnd;
        }
        row = {static_cast<int16_t>(first), static_cast<int16_t>(end),
               static_cast<int16_t>(opaqueFirst), static_cast<int16_t>(opaqueEnd)};
    }
    return rows_.emplace(sprite.cacheKey(), std::move(rows)).first->second;
}

bool SpriteBlender::HasOpaquePixels(const QImage& sprite) {
    const std::vector<Row>& rows = RowsOf(sprite);
    return std::any_of(rows.begin(), rows.end(),
                       [](const Row& r) { return r.opaqueEnd > r.opaqueFirst; });
}

namespace {

// The painter keeps its opacity in 256ths and turns it back into 255ths, truncating twice.
int In256ths(int opacity) {
    // Full opacity 255 becomes exactly 256, which the blends test for; 128 becomes 128 and then,
    // in PainterAlpha, 127.
    return static_cast<int>(opacity / 255.0 * 256);
}

uint32_t PainterAlpha(int in256ths) {
    return static_cast<uint32_t>(in256ths * 255 >> 8);
}

} // namespace

void SpriteBlender::OpaqueColumns(const QRect& target, const QImage& sprite, int top, int bottom,
                                  std::vector<std::pair<int, int>>& spans) {
    spans.assign(static_cast<size_t>(std::max(0, bottom - top + 1)), {0, 0});
    if (target.width() != sprite.width() || !Handles(sprite) || target.height() <= 0) {
        return;
    }
    const std::vector<Row>& rows = RowsOf(sprite);
    for (int y = std::max(top, target.top()); y <= std::min(bottom, target.bottom()); ++y) {
        // The same source row the blends take: their own row when unstretched, else the nearest.
        const int sy = target.height() == sprite.height()
                           ? y - target.top()
                           : SourceLine(y - target.top(), target.height(), sprite.height());
        const Row& row = rows[static_cast<size_t>(sy)];
        spans[static_cast<size_t>(y - top)] = {target.left() + row.opaqueFirst,
                                               target.left() + row.opaqueEnd};
    }
}

void SpriteBlender::BlendScaled(QImage& frame, const QRect& target, const QImage& sprite,
                                int opacity, const QRect& clip, const HiddenColumns& hidden) {
    const QRect area = target & clip & QRect(QPoint(0, 0), frame.size());
    if (area.isEmpty() || opacity <= 0 || sprite.isNull()) {
        return;
    }
    const int in256ths = In256ths(opacity);
    const uint32_t alpha = PainterAlpha(in256ths);
    const int n = area.width();
    const bool sameWidth = target.width() == sprite.width();
    const std::vector<Row>* rows = sameWidth ? &RowsOf(sprite) : nullptr;
    if (!sameWidth) {
        stretched_.resize(static_cast<size_t>(n));
        columns_.resize(static_cast<size_t>(n));
        // Counted from the target's left edge rather than the clipped one, so clipping does not
        // shift the picture. Three columns stretched to four give 0, 1, 1, 2.
        for (int i = 0; i < n; ++i) {
            columns_[static_cast<size_t>(i)] =
                SourceLine(area.left() - target.left() + i, target.width(), sprite.width());
        }
    }
    uchar* const bits = frame.bits();
    const qsizetype stride = frame.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int sy = SourceLine(y - target.top(), target.height(), sprite.height());
        const auto* source = reinterpret_cast<const uint32_t*>(sprite.constScanLine(sy));
        const uint32_t* from = source + (area.left() - target.left());
        if (!sameWidth) {
            uint32_t* row = stretched_.data();
            const int* column = columns_.data();
            for (int i = 0; i < n; ++i) {
                row[i] = source[column[i]];
            }
            from = stretched_.data();
        }
        auto* to = reinterpret_cast<uint32_t*>(bits + y * stride) + area.left();
        if (sameWidth) {
            // Stretched only upright, a row is one of the sprite's own, already learnt.
            const Row& row = (*rows)[static_cast<size_t>(sy)];
            const int x = target.left();
            hidden.Around(y, area.left(), area.left() + n, [&](int x0, int x1) {
                BlendLearnt(to - (area.left() - x), source, row, x0 - x, x1 - x, in256ths);
            });
        } else if (in256ths >= 256) {
            // Hidden columns are drawn here as well, which does not show once the later sprite
            // covers them.
            BlendRow(to, from, n);
        } else {
            BlendRowFaded(to, from, n, alpha);
        }
    }
}

void SpriteBlender::Blend(QImage& frame, QPoint at, const QImage& sprite, int opacity,
                          const QRect& clip, const HiddenColumns& hidden) {
    const QRect area = QRect(at, sprite.size()) & clip & QRect(QPoint(0, 0), frame.size());
    if (area.isEmpty() || opacity <= 0) {
        return;
    }
    const std::vector<Row>& rows = RowsOf(sprite);
    const int in256ths = In256ths(opacity);
    // A sprite at x = -5 starts at its column 5; Around is given frame columns, and its answers
    // are turned back into the sprite's.
    const int left = area.left() - at.x();
    const int right = left + area.width();
    uchar* const bits = frame.bits();
    const qsizetype stride = frame.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* to = reinterpret_cast<uint32_t*>(bits + y * stride) + at.x();
        const auto* from = reinterpret_cast<const uint32_t*>(sprite.constScanLine(y - at.y()));
        const Row& row = rows[static_cast<size_t>(y - at.y())];
        hidden.Around(y, left + at.x(), right + at.x(), [&](int x0, int x1) {
            BlendLearnt(to, from, row, x0 - at.x(), x1 - at.x(), in256ths);
        });
    }
}

void SpriteBlender::BlendLearnt(uint32_t* to, const uint32_t* from, const Row& row, int left,
                                int right, int in256ths) {
    const int x0 = std::max<int>(row.first, left);
    const int x1 = std::min<int>(row.end, right);
    if (x0 >= x1) {
        return;
    }
    // Nothing is copied when fading, as opaque pixels are then translucent.
    if (in256ths < 256) {
        BlendRowFaded(to + x0, from + x0, x1 - x0, PainterAlpha(in256ths));
        return;
    }
    // Both ends are held between x0 and x1, the second no lower than the first, so the copy's
    // length is never negative. A run [6, 15) in a part [10, 20) copies five pixels and blends
    // five; a run [6, 8) copies none and blends all ten.
    const int o0 = std::clamp<int>(row.opaqueFirst, x0, x1);
    const int o1 = std::clamp<int>(row.opaqueEnd, o0, x1);
    BlendRow(to + x0, from + x0, o0 - x0);
    std::memcpy(to + o0, from + o0, static_cast<size_t>(o1 - o0) * sizeof(uint32_t));
    BlendRow(to + o1, from + o1, x1 - o1);
}

} // namespace orvi
