#include "CursorMark.h"

#include "CellAnchor.h"
#include "CellMask.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>

namespace orvi {

namespace {

const QColor kMarkColour(255, 226, 92);
const QColor kOutlineColour(0, 0, 0, 210);
constexpr double kStrokeOfTile = 0.05;  // the bright stroke, of the tile's width
constexpr double kOutlineOfTile = 0.02; // the dark edge on each side of it
constexpr double kArmOfEdge = 0.3;      // each bracket's arms, of the edge they lie on
constexpr double kLeastStroke = 2.5;
constexpr double kLeastOutline = 1.25;

bool OnTile(const QImage& mask, int x, int y) {
    if (x < 0 || y < 0 || x >= mask.width() || y >= mask.height()) {
        return false;
    }
    return (reinterpret_cast<const QRgb*>(mask.constScanLine(y))[x] & 0xFFFFFF) == kMaskCell;
}

// The tile's pixels as one run per row: [first, last + 1).
using Rows = std::map<int, std::pair<int, int>>;

// Tiles are convex, so each row's run holds the middle of the run next to it.
Rows TileRows(const QImage& mask, QPoint seed) {
    Rows rows;
    for (const int step : {-1, +1}) {
        int x = seed.x();
        for (int y = seed.y() + (step > 0 ? 1 : 0); OnTile(mask, x, y); y += step) {
            int left = x;
            int right = x;
            while (OnTile(mask, left - 1, y)) {
                --left;
            }
            while (OnTile(mask, right + 1, y)) {
                ++right;
            }
            rows[y] = {left, right + 1};
            x = (left + right) / 2;
        }
    }
    return rows;
}

// A side of the tile as a straight line through its runs at a quarter and three quarters of its
// height, clear of the rounded corners.
struct Side {
    double at;
    double slope;
    double X(double y, double from) const { return at + slope * (y - from); }
};

} // namespace

const QImage& CursorMark::For(const QImage& mask, int boardSize, int pictureWidth, float viewScale,
                              CellPos cell) {
    if (mask.cacheKey() == maskKey_ && cell == cell_) {
        return picture_;
    }
    maskKey_ = mask.cacheKey();
    cell_ = cell;
    picture_ = QImage();
    if (mask.format() != QImage::Format_RGB32) {
        return picture_;
    }
    if (const std::optional<QPoint> seed =
            CellAnchor(mask, boardSize, pictureWidth, viewScale, cell)) {
        Draw(mask, *seed);
    }
    return picture_;
}

void CursorMark::Draw(const QImage& mask, QPoint seed) {
    const Rows rows = TileRows(mask, seed);
    if (rows.size() < 4) {
        return;
    }
    const int top = rows.begin()->first;
    const int bottom = rows.rbegin()->first + 1;
    const int quarter = top + (bottom - top) / 4;
    const int threeQuarters = top + 3 * (bottom - top) / 4;
    const auto [lq, rq] = rows.at(quarter);
    const auto [l3, r3] = rows.at(threeQuarters);
    const double span = std::max(1, threeQuarters - quarter);
    const Side left{static_cast<double>(lq), (l3 - lq) / span};
    const Side right{static_cast<double>(rq), (r3 - rq) / span};

    const double width = right.X(top, quarter) - left.X(top, quarter);
    const double stroke = std::max(kLeastStroke, width * kStrokeOfTile);
    const double outline = std::max(kLeastOutline, width * kOutlineOfTile);
    // The brackets lie just inside the tile, their dark edge along its outline.
    const double inset = outline + stroke / 2;
    const double yTop = top + inset;
    const double yBottom = bottom - inset;
    const QPointF corners[4] = {
        {left.X(yTop, quarter) + inset, yTop},
        {right.X(yTop, quarter) - inset, yTop},
        {right.X(yBottom, quarter) - inset, yBottom},
        {left.X(yBottom, quarter) + inset, yBottom},
    };

    const int margin = static_cast<int>(std::ceil(stroke + 2 * outline));
    const QRect box =
        QRect(QPoint(static_cast<int>(std::floor(std::min(corners[0].x(), corners[3].x()))), top),
              QPoint(static_cast<int>(std::ceil(std::max(corners[1].x(), corners[2].x()))), bottom))
            .adjusted(-margin, -margin, margin, margin);
    topLeft_ = box.topLeft();
    picture_ = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
    picture_.fill(Qt::transparent);

    QPainterPath brackets;
    for (int i = 0; i < 4; ++i) {
        const QPointF corner = corners[i] - QPointF(topLeft_);
        const QPointF across = corners[i ^ 1] - corners[i]; // along the top or bottom edge
        const QPointF down = corners[3 - i] - corners[i];   // along the side
        brackets.moveTo(corner + kArmOfEdge * down);
        brackets.lineTo(corner);
        brackets.lineTo(corner + kArmOfEdge * across);
    }
    QPainter p(&picture_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(
        QPen(kOutlineColour, stroke + 2 * outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(brackets);
    p.setPen(QPen(kMarkColour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(brackets);
}

} // namespace orvi
