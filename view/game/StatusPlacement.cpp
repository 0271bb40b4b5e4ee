#include "StatusPlacement.h"

#include "GemGeometry.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace orvi {

namespace {

// Each smaller size tried is this much of the one before.
constexpr double kShrinkStep = 0.92;
// A selected marble stretches upright up to this much of its height.
constexpr double kHighestBounce = 1.1;
// Calligraphic strokes reach beyond the letters' boxes, by up to this much of the line, and
// the smoothing of the smallest sizes by a pixel or two.
constexpr double kStrokeReach = 0.25;
constexpr int kLeastReach = 2;
// What parts the status template lays side by side on one line.
const QString kSideBySide = QStringLiteral("  ");

int LineHeight(const QFont& font) {
    return QFontMetrics(font).height();
}

int Reach(const QFont& font) {
    return std::max(kLeastReach, static_cast<int>(std::ceil(LineHeight(font) * kStrokeReach)));
}

bool Clear(const QRect& bounds, const std::vector<QRect>& obstacles, const StatusRoom& room) {
    if (bounds.left() < 0 || bounds.top() < 0 || bounds.right() >= room.pictureWidth ||
        bounds.bottom() >= room.pictureHeight) {
        return false;
    }
    return std::none_of(obstacles.begin(), obstacles.end(),
                        [&](const QRect& o) { return o.intersects(bounds); });
}

} // namespace

QRect TextInkBounds(const QFont& font, const QRect& layout, int flags, const QString& text) {
    const int reach = Reach(font);
    return QFontMetrics(font)
        .boundingRect(layout, flags, text)
        .adjusted(-reach, -reach, reach, reach);
}

std::vector<QRect> StatusObstacles(const StatusRoom& room) {
    std::vector<QRect> obstacles = room.centredTexts;
    for (int row = 0; row < room.boardSize; ++row) {
        for (int column = 0; column < room.boardSize; ++column) {
            CGem gem = CGem::AtCell(1, CellPos{column, row}, AnimState::Resting);
            PlaceGem(gem, room.boardSize, room.viewScale);
            const int side = RowGemSize(room.boardSize, row, room.viewScale);
            const int lift = static_cast<int>(std::ceil(side * (kHighestBounce - 1)));
            obstacles.emplace_back(gem.left, gem.top - lift, side, side + lift);
        }
    }
    const int left = (room.pictureWidth - room.previewCount * room.previewSide) / 2;
    for (int i = 0; i < room.previewCount; ++i) {
        obstacles.emplace_back(left + i * room.previewSide, 0, room.previewSide, room.previewSide);
    }
    return obstacles;
}

namespace {

// The largest size, from the board font's down, at which the text is clear of the obstacles.
std::optional<StatusPlace> Fit(const QFont& boardFont, const QString& text,
                               const std::vector<QRect>& obstacles, const StatusRoom& room) {
    StatusPlace place;
    place.text = text;
    place.layout = QRect(0, 0, room.pictureWidth - kStatusRightMargin, 0);
    place.flags = Qt::AlignTop | Qt::AlignRight | Qt::TextDontClip;
    place.font = boardFont;
    int size = LineHeight(boardFont);
    if (boardFont.pixelSize() > 0) {
        size = boardFont.pixelSize();
    }
    while (size >= 1) {
        place.font.setPixelSize(size);
        // The strokes that rise above the line's box stay on the picture too.
        place.layout.moveTop(Reach(place.font));
        place.bounds = TextInkBounds(place.font, place.layout, place.flags, text);
        if (Clear(place.bounds, obstacles, room)) {
            return place;
        }
        size = std::min(size - 1, static_cast<int>(size * kShrinkStep));
    }
    return std::nullopt;
}

} // namespace

std::optional<StatusPlace> PlaceStatus(const QFont& boardFont, const QString& text,
                                       const StatusRoom& room) {
    const std::vector<QRect> obstacles = StatusObstacles(room);
    std::optional<StatusPlace> best = Fit(boardFont, text, obstacles, room);
    // The parts a line holds side by side, apart by a wide space, may also stand one under the
    // other, narrower, down the strip beside the board: whichever reads larger is taken.
    const QString stacked = QString(text).replace(kSideBySide, QStringLiteral("\n"));
    if (stacked != text) {
        std::optional<StatusPlace> tall = Fit(boardFont, stacked, obstacles, room);
        if (tall && (!best || tall->font.pixelSize() > best->font.pixelSize())) {
            best = std::move(tall);
        }
    }
    return best;
}

} // namespace orvi
