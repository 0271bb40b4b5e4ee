#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvi {

// Columns of frame rows that a sprite drawn later covers opaquely, so that nothing drawn
// there before shows: row `top + i` hides [spans[i].first, spans[i].second). Rows outside
// the list hide nothing.
struct HiddenColumns {
    int top = 0;
    const std::vector<std::pair<int, int>>* spans = nullptr;

    // Calls draw(x0, x1) for what row `y` shows of the columns [left, end): the parts on either
    // side of what it hides.
    template <typename Draw>
    void Around(int y, int left, int end, Draw draw) const {
        const int i = y - top;
        if (spans == nullptr || i < 0 || i >= static_cast<int>(spans->size())) {
            draw(left, end);
            return;
        }
        const auto [first, second] = (*spans)[static_cast<size_t>(i)];
        const int h0 = std::clamp(first, left, end);
        const int h1 = std::clamp(second, h0, end);
        if (h0 == h1) {
            draw(left, end);
            return;
        }
        draw(left, h0);
        draw(h1, end);
    }
};

// Blends premultiplied sprites drawn at their own size into the opaque frame, with the very
// arithmetic of the raster painter, but without setting a painter up for every frame. Each
// sprite's rows are learnt once: their clear ends are skipped, their opaque middles copied,
// and only the soft edges blended, in loops the compiler vectorises.
class SpriteBlender {
public:
    // Blends `sprite` with its top-left corner at `at` and constant opacity 0..255 into
    // `frame`, touching only pixels inside `clip`. The frame is RGB32, the sprite ARGB32
    // premultiplied.
    // Columns that `hidden` names are left alone.
    void Blend(QImage& frame, QPoint at, const QImage& sprite, int opacity, const QRect& clip,
               const HiddenColumns& hidden = {});
    // Blends `sprite` stretched into `target`, each pixel taking the nearest source pixel, with
    // constant opacity 0..255, touching only pixels inside `clip`.
    void BlendScaled(QImage& frame, const QRect& target, const QImage& sprite, int opacity,
                     const QRect& clip, const HiddenColumns& hidden = {});
    // Whether Blend can draw this sprite; other pictures go through the painter.
    static bool Handles(const QImage& sprite);
    // For each frame row from `top` to `bottom`, the columns [first, second) that `sprite`,
    // drawn at full opacity into `target` at its own width (stretched upright at most), covers
    // with opaque pixels, so that nothing drawn there before it shows; an empty range for rows
    // it does not reach and for any other drawing.
    void OpaqueColumns(const QRect& target, const QImage& sprite, int top, int bottom,
                       std::vector<std::pair<int, int>>& spans);
    // The line of a sprite `sourceLength` long that line `i` of it stretched to `n` shows.
    static int SourceLine(int i, int n, int sourceLength) {
        return static_cast<int>((2 * static_cast<int64_t>(i) + 1) * sourceLength / (2 * n));
    }
    // The lines SourceLine gives for i = 0, 1, 2 ... in turn, each step without a division: a
    // marble's lines are walked this way on every frame of a bounce.
    class SourceLines {
    public:
        SourceLines(int n, int sourceLength)
            : step_(2 * static_cast<int64_t>(sourceLength)), span_(2 * static_cast<int64_t>(n)),
              rest_(sourceLength) {
            Carry();
        }
        int operator*() const { return line_; }
        SourceLines& operator++() {
            rest_ += step_;
            Carry();
            return *this;
        }

    private:
        void Carry() {
            while (rest_ >= span_) {
                rest_ -= span_;
                ++line_;
            }
        }
        int64_t step_;
        int64_t span_;
        int64_t rest_;
        int line_ = 0;
    };
    // Whether any pixel of `sprite` is opaque.
    bool HasOpaquePixels(const QImage& sprite);
    // Adds `add` (0..255) to each colour of `n` opaque pixels, each staying at most 255.
    static void BrightenRow(uint32_t* row, int n, int add);

private:
    // The part of a sprite row that is not clear, and the opaque run inside it.
    struct Row {
        int16_t first = 0;
        int16_t end = 0; // one past the last pixel that is not clear
        int16_t opaqueFirst = 0;
        int16_t opaqueEnd = 0;
    };
    const std::vector<Row>& RowsOf(const QImage& sprite);
    // Blends the columns [left, right) of one learnt sprite row; `to` and `from` point at the
    // row's column 0. The opacity is in the painter's 256ths.
    static void BlendLearnt(uint32_t* to, const uint32_t* from, const Row& row, int left, int right,
                            int in256ths);

    static constexpr size_t kKeptSprites = 1024;
    std::vector<uint32_t> stretched_; // one source row stretched to the target's width
    std::vector<int> columns_;        // the source column of each pixel of that row
    std::unordered_map<qint64, std::vector<Row>> rows_;
};

} // namespace orvi
