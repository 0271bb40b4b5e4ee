// PickCell's counting scans on small hand-made masks whose answers are known.

#include "PickCell.h"

#include "CellMask.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using orvi::CellPos;
using orvi::PickCell;

QImage Mask(int width, int height, const std::vector<QRect>& cells) {
    QImage mask(width, height, QImage::Format_RGB32);
    mask.fill(orvi::kMaskGap);
    for (const QRect& r : cells) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                mask.setPixel(x, y, 0xFF000000u | orvi::kMaskCell);
            }
        }
    }
    return mask;
}

// Three columns and two rows; the right column touches the picture's right border.
QImage Grid() {
    return Mask(60, 40,
                {QRect(QPoint(2, 2), QPoint(15, 15)), QRect(QPoint(20, 2), QPoint(35, 15)),
                 QRect(QPoint(40, 2), QPoint(59, 15)), QRect(QPoint(2, 20), QPoint(15, 35)),
                 QRect(QPoint(20, 20), QPoint(35, 35)), QRect(QPoint(40, 20), QPoint(59, 35))});
}

std::string Text(const std::optional<CellPos>& cell) {
    if (!cell) {
        return "none";
    }
    return "(" + std::to_string(cell->x) + ", " + std::to_string(cell->y) + ")";
}

struct Case {
    QPoint point;
    std::optional<CellPos> expected;
};

// Guards the basic counting: cells touching the borders, gaps between cells and rows, the
// surround below, and points off the picture on every side.
TEST(PickCell, NamesCellsOfAGridAndNothingElse) {
    const QImage grid = Grid();
    const Case cases[] = {
        {{3, 3}, CellPos{0, 0}},  {{15, 15}, CellPos{0, 0}}, {{21, 3}, CellPos{1, 0}},
        {{59, 3}, CellPos{2, 0}}, {{59, 35}, CellPos{2, 1}}, {{30, 25}, CellPos{1, 1}},
        {{3, 21}, CellPos{0, 1}}, {{17, 5}, std::nullopt},   {{25, 18}, std::nullopt},
        {{25, 38}, std::nullopt}, {{0, 5}, std::nullopt},    {{-1, 5}, std::nullopt},
        {{60, 5}, std::nullopt},  {{5, -1}, std::nullopt},   {{5, 40}, std::nullopt},
        {{-7, -9}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(PickCell(grid, 60, 1.0f, c.point)), Text(c.expected))
            << "at (" << c.point.x() << ", " << c.point.y() << ")";
    }
}

// Guards the counting rule at a cell's rim: the point itself counts, so a cell's first pixel
// from the left or from the top names that cell, not the neighbour before it.
TEST(PickCell, FirstPixelOfACellNamesThatCell) {
    const QImage grid = Grid();
    const Case cases[] = {
        {{20, 25}, CellPos{1, 1}}, {{21, 25}, CellPos{1, 1}}, {{2, 25}, CellPos{0, 1}},
        {{3, 25}, CellPos{0, 1}},  {{25, 20}, CellPos{1, 1}}, {{25, 21}, CellPos{1, 1}},
        {{25, 2}, CellPos{1, 0}},  {{25, 3}, CellPos{1, 0}},  {{2, 2}, CellPos{0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(PickCell(grid, 60, 1.0f, c.point)), Text(c.expected))
            << "at (" << c.point.x() << ", " << c.point.y() << ")";
    }
}

// Guards the reading of masks in other pixel formats (a decoded GIF is indexed): the answers
// must not change with the format.
TEST(PickCell, AnswersTheSameForAnIndexedMask) {
    const QImage grid = Grid();
    const QImage indexed = grid.convertToFormat(QImage::Format_Indexed8);
    ASSERT_EQ(indexed.format(), QImage::Format_Indexed8);
    for (int y = -1; y <= grid.height(); y += 3) {
        for (int x = -1; x <= grid.width(); x += 2) {
            EXPECT_EQ(Text(PickCell(indexed, 60, 1.0f, {x, y})),
                      Text(PickCell(grid, 60, 1.0f, {x, y})))
                << "at (" << x << ", " << y << ")";
        }
    }
}

// Two leaning columns in a 400 x 300 picture: their tiles follow lines that meet above the
// picture's vertical mid-line, as the board's columns do, at a scale where a picked point's scan
// reaches the mid-line 200 pixels above it.
QImage LeaningColumns() {
    QImage mask(400, 300, QImage::Format_RGB32);
    mask.fill(orvi::kMaskGap);
    const int bands[3][2] = {{100, 130}, {150, 180}, {200, 280}};
    for (const auto& band : bands) {
        for (int y = band[0]; y <= band[1]; ++y) {
            const double lean = 0.75 * (y - 50);
            for (const double centre : {200 + lean, 200 - lean}) {
                const int c = static_cast<int>(std::lround(centre));
                for (int x = c - 20; x <= c + 20; ++x) {
                    mask.setPixel(x, y, 0xFF000000u | orvi::kMaskCell);
                }
            }
        }
    }
    return mask;
}

// Guards the perspective of the row scan: it must lean towards the mid-line by the column
// vanishing distance times the view scale; a straight or wrongly leaning scan misses the
// upper tiles and miscounts the rows.
TEST(PickCell, CountsRowsAlongTheBoardsPerspective) {
    const QImage mask = LeaningColumns();
    const float scale = 200.0f / orvi::kColumnVanishingDistance;
    const Case cases[] = {
        {{350, 250}, CellPos{1, 2}}, {{50, 250}, CellPos{0, 2}},  {{366, 270}, CellPos{1, 2}},
        {{286, 165}, CellPos{1, 1}}, {{114, 165}, CellPos{0, 1}}, {{249, 115}, CellPos{1, 0}},
        {{151, 115}, CellPos{0, 0}}, {{200, 140}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(PickCell(mask, 400, scale, c.point)), Text(c.expected))
            << "at (" << c.point.x() << ", " << c.point.y() << ")";
    }
}

// Guards the minimised window: with no picture scale there is no board to pick from.
TEST(PickCell, NamesNoCellAtZeroScale) {
    EXPECT_FALSE(PickCell(Grid(), 60, 0.0f, {30, 25}).has_value());
    EXPECT_FALSE(PickCell(QImage(), 0, 0.0f, {0, 0}).has_value());
}

} // namespace
