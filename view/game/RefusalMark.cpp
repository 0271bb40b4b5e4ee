/*
 * Makes two translucent red pictures and keeps each until its input changes. Tile starts at a
 * pixel from CellAnchor, measures the tile's run in each mask row above and below it, and paints
 * the runs into a picture of just that extent. Marble works from its source's alpha alone. Both
 * return references to members, which the next rebuild overwrites.
 */
#include "RefusalMark.h"

#include "CellAnchor.h"
#include "CellMask.h"

#include <algorithm>
#include <map>
#include <vector>

namespace orvi {

namespace {

// Red enough to read as "no" on the pale stone and over every marble colour, light enough to
// leave what lies beneath recognisable.
const QColor kTint(235, 30, 20);
constexpr int kTileAlpha = 170;
constexpr int kMarbleAlpha = 150;

// Pixels off the picture count as outside, so the run searches stop at its edges without checks of
// their own.
bool OnTile(const QImage& mask, int x, int y) {
    if (x < 0 || y < 0 || x >= mask.width() || y >= mask.height()) {
        return false;
    }
    return (reinterpret_cast<const QRgb*>(mask.constScanLine(y))[x] & 0xFFFFFF) == kMaskCell;
}

// The premultiplied tint at an alpha.
QRgb TintPixel(int alpha) {
    // At alpha 170 this gives 156, 20, 13: no colour exceeds the alpha, as premultiplied pixels
    // require.
    return qRgba(kTint.red() * alpha / 255, kTint.green() * alpha / 255, kTint.blue() * alpha / 255,
                 alpha);
}

} // namespace

const QImage& RefusalMark::Tile(const QImage& mask, int boardSize, int pictureWidth,
                                float viewScale, CellPos cell) {
    if (mask.cacheKey() == maskKey_ && cell == cell_) {
        return tile_;
    }
    // The keys are set before the early returns, so a cell without a tile is remembered too and
    // not searched for again.
    maskKey_ = mask.cacheKey();
    cell_ = cell;
    tile_ = QImage();
    if (mask.format() != QImage::Format_RGB32) {
        return tile_;
    }
    const std::optional<QPoint> seed = CellAnchor(mask, boardSize, pictureWidth, viewScale, cell);
    if (!seed) {
        return tile_;
    }
    // Tiles are convex: each row's run holds the middle of the run next to it.
    std::map<int, std::pair<int, int>> rows;
    // The upward pass takes the seed's own row and the downward one starts beneath it, so no row
    // is measured twice.
    for (const int step : {-1, +1}) {
        int x = seed->x();
        for (int y = seed->y() + (step > 0 ? 1 : 0); OnTile(mask, x, y); y += step) {
            int left = x;
            int right = x + 1;
            while (OnTile(mask, left - 1, y)) {
                --left;
            }
            while (OnTile(mask, right, y)) {
                ++right;
            }
            rows[y] = {left, right};
            // A run [10, 15) carries column 12 on to the next row.
            x = (left + right - 1) / 2;
        }
    }
    if (rows.empty()) {
        return tile_;
    }
    int left = mask.width();
    int right = 0;
    for (const auto& [y, run] : rows) {
        left = std::min(left, run.first);
        right = std::max(right, run.second);
    }
    const int top = rows.begin()->first;
    tileTopLeft_ = QPoint(left, top);
    tile_ =
        QImage(right - left, rows.rbegin()->first + 1 - top, QImage::Format_ARGB32_Premultiplied);
    tile_.fill(Qt::transparent);
    const QRgb tint = TintPixel(kTileAlpha);
    for (const auto& [y, run] : rows) {
        auto* line = reinterpret_cast<QRgb*>(tile_.scanLine(y - top));
        std::fill(line + run.first - left, line + run.second - left, tint);
    }
    return tile_;
}

const QImage& RefusalMark::Marble(const QImage& marble) {
    if (marble.cacheKey() == marbleKey_ && !marble_.isNull()) {
        return marble_;
    }
    marbleKey_ = marble.cacheKey();
    const QImage source = marble.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    marble_ = QImage(source.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(marble_.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            // An edge pixel of alpha 128 gets 75, so the tint fades out where the marble does.
            to[x] = TintPixel(qAlpha(from[x]) * kMarbleAlpha / 255);
        }
    }
    return marble_;
}

} // namespace orvi
