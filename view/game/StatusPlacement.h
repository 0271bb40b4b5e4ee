#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

namespace orvi {

// What the status line must keep clear of on a board picture.
struct StatusRoom {
    int pictureWidth = 0;
    int pictureHeight = 0;
    float viewScale = 0;
    int boardSize = 0;
    int previewCount = 0; // the marbles the preview row can show
    int previewSide = 0;
    // The texts centred on the same line (game over, the swaying joker hint), at every place
    // they take.
    std::vector<QRect> centredTexts;

    bool operator==(const StatusRoom&) const = default;
};

// Where the status line is drawn: its font, the rectangle and flags it is drawn in, and every
// pixel it can touch.
struct StatusPlace {
    QString text; // the status, its lines perhaps broken otherwise
    QFont font;
    QRect layout;
    int flags = 0;
    QRect bounds;
};

// The distance kept from the picture's right edge.
inline constexpr int kStatusRightMargin = 15;

// Every pixel a text drawn in `layout` with `flags` can colour.
QRect TextInkBounds(const QFont& font, const QRect& layout, int flags, const QString& text);

// The marbles a status must not touch: every cell's picture on the board, allowing for the
// bounce of a selected marble, and the preview's row.
std::vector<QRect> StatusObstacles(const StatusRoom& room);

// The status line right-aligned in the top-right corner of the picture, in the board font or,
// where the text would reach a marble, a preview marble or a centred text, or leave the picture,
// in the largest smaller size that keeps clear of all of them, its side-by-side parts stacked
// when that reads larger; none when no size does.
std::optional<StatusPlace> PlaceStatus(const QFont& boardFont, const QString& text,
                                       const StatusRoom& room);

} // namespace orvi
