// The cell masks against the board geometry: the highlight, PickCell, the anchor on a cell's tile
// and the gem placement must all agree on where every cell is, at full size and scaled down as the
// window shrinks.

#include "AssetCatalogue.h"
#include "CellAnchor.h"
#include "GemGeometry.h"
#include "MaskRegions.h"
#include "PickCell.h"
#include "ResourceMasks.h"
#include "TileModel.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using orvi::CellPos;
using orvi::CGem;
using orvi::PickCell;
using orvi::boards::TileModel;
using orvi::test::MaskRegions;
using orvi::test::ResourceMasks;

constexpr float kScales[] = {1.0f, 0.5f, 0.37f, 0.61f};

CGem Placed(int boardSize, CellPos cell, float viewScale) {
    CGem gem = CGem::AtCell(1, cell, orvi::AnimState::Resting);
    orvi::PlaceGem(gem, boardSize, viewScale);
    return gem;
}

QPoint GemCentre(const CGem& gem) {
    return {gem.left + gem.size / 2, gem.top + gem.size / 2};
}

std::string Where(int boardSize, CellPos cell, float viewScale) {
    return "N=" + std::to_string(boardSize) + " cell (" + std::to_string(cell.x) + ", " +
           std::to_string(cell.y) + ") scale " + std::to_string(viewScale);
}

class CellMaskAtScale : public ::testing::TestWithParam<float> {};

// Guards the hover highlight: a flood fill from any cell, bounded by the gap colour, must light
// that one tile; a mask whose tiles touch (or fall apart) when scaled would light several.
TEST_P(CellMaskAtScale, EveryTileIsOneSeparateRegionUnderItsGem) {
    const float scale = GetParam();
    for (int n = orvi::kMinBoardSize; n <= orvi::kMaxBoardSize; ++n) {
        const QImage mask = ResourceMasks::At(n, scale);
        ASSERT_FALSE(mask.isNull()) << "N=" << n;
        const MaskRegions regions(mask);
        EXPECT_EQ(regions.Count(), n * n) << "N=" << n << " scale " << scale;
        // Not even a corner touches: a fill that also steps diagonally stays in its tile too.
        EXPECT_EQ(MaskRegions(mask, MaskRegions::Reach::SidesAndCorners).Count(), n * n)
            << "N=" << n << " scale " << scale;
        std::set<int> seen;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const QPoint c = GemCentre(Placed(n, {x, y}, scale));
                const int region = regions.At(c.x(), c.y());
                EXPECT_GE(region, 0) << Where(n, {x, y}, scale);
                EXPECT_TRUE(seen.insert(region).second) << Where(n, {x, y}, scale);
            }
        }
    }
}

// Guards the agreement of masks and gem placement: a click on the middle of a gem picture must
// name that gem's cell at any window size.
TEST_P(CellMaskAtScale, PickCellNamesTheCellUnderEveryGemCentre) {
    const float scale = GetParam();
    const int width = ResourceMasks::PictureWidth(scale);
    for (int n = orvi::kMinBoardSize; n <= orvi::kMaxBoardSize; ++n) {
        const QImage mask = ResourceMasks::At(n, scale);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const QPoint c = GemCentre(Placed(n, {x, y}, scale));
                const auto picked = PickCell(mask, width, scale, c);
                ASSERT_TRUE(picked.has_value()) << Where(n, {x, y}, scale);
                EXPECT_EQ(*picked, (CellPos{x, y})) << Where(n, {x, y}, scale);
            }
        }
    }
}

// Guards the counting scans on the painted shapes: every edge pixel of a tile (where a scan
// could clip a neighbour or a rounded corner) must still name the tile's own cell.
TEST_P(CellMaskAtScale, PickCellNamesTheTileAtEveryPixelOfItsOutline) {
    const float scale = GetParam();
    const int width = ResourceMasks::PictureWidth(scale);
    for (int n = orvi::kMinBoardSize; n <= orvi::kMaxBoardSize; ++n) {
        const QImage mask = ResourceMasks::At(n, scale);
        const MaskRegions regions(mask);
        std::vector<CellPos> cellOf(n * n, CellPos{-1, -1});
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const QPoint c = GemCentre(Placed(n, {x, y}, scale));
                const int region = regions.At(c.x(), c.y());
                ASSERT_GE(region, 0);
                ASSERT_LT(region, n * n);
                cellOf[region] = {x, y};
            }
        }
        int failures = 0;
        for (int py = 0; py < mask.height() && failures < 5; ++py) {
            for (int px = 0; px < mask.width(); ++px) {
                const int region = regions.At(px, py);
                const bool edge =
                    region >= 0 &&
                    (regions.At(px - 1, py) != region || regions.At(px + 1, py) != region ||
                     regions.At(px, py - 1) != region || regions.At(px, py + 1) != region);
                if (!edge) {
                    continue;
                }
                const QPoint p(px, py);
                const auto picked = PickCell(mask, width, scale, p);
                if (!picked || *picked != cellOf[region]) {
                    ++failures;
                    ADD_FAILURE() << Where(n, cellOf[region], scale) << " misnamed at (" << p.x()
                                  << ", " << p.y() << ")";
                }
            }
        }
    }
}

// Guards the keyboard cursor's mark, which is drawn round the tile found from the anchor: every
// cell of every board must have one, on the tile under its own gem.
TEST_P(CellMaskAtScale, EveryCellHasAnAnchorOnItsOwnTile) {
    const float scale = GetParam();
    const int width = ResourceMasks::PictureWidth(scale);
    for (int n = orvi::kMinBoardSize; n <= orvi::kMaxBoardSize; ++n) {
        const QImage mask = ResourceMasks::At(n, scale);
        const MaskRegions regions(mask);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const std::optional<QPoint> anchor =
                    orvi::CellAnchor(mask, n, width, scale, {x, y});
                ASSERT_TRUE(anchor.has_value()) << Where(n, {x, y}, scale);
                const QPoint c = GemCentre(Placed(n, {x, y}, scale));
                EXPECT_EQ(regions.At(anchor->x(), anchor->y()), regions.At(c.x(), c.y()))
                    << Where(n, {x, y}, scale);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, CellMaskAtScale, ::testing::ValuesIn(kScales));

// Guards the look of a marble resting on its tile: the point where it touches the stone must lie
// on the tile's top face, near the face's middle as seen in perspective, not on the front lip
// where the marble hides the tile and seems to sit on the marble in front of it.
TEST(CellMask, EveryMarbleTouchesItsTileNearTheMiddleOfTheTopFace) {
    // The top face is the tile's outline above its front face, the lowest 15 % of the tile.
    constexpr double kFrontShare = 0.15;
    // The gem centre must stay on its own tile, so the rows cannot quite centre the contact, and
    // the picture's lower edge cuts the near row of the smallest boards short.
    constexpr double kLeastShare = 0.45;
    constexpr double kMostShare = 0.8;
    for (int n = orvi::kMinBoardSize; n <= orvi::kMaxBoardSize; ++n) {
        const QImage mask = ResourceMasks::At(n, 1.0f);
        const MaskRegions regions(mask);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const CGem gem = Placed(n, {x, y}, 1.0f);
                const QPoint c = GemCentre(gem);
                const int region = regions.At(c.x(), c.y());
                ASSERT_GE(region, 0) << Where(n, {x, y}, 1.0f);
                const double top = regions.HighestInColumn(region, c.x());
                const double bottom = regions.LowestInColumn(region, c.x()) + 1;
                const double faceBottom = bottom - kFrontShare * (bottom - top);
                const double contact = gem.top + orvi::assets::kMarbleContactShare * gem.size;
                const double share = (contact - top) / (faceBottom - top);
                EXPECT_GE(share, kLeastShare) << Where(n, {x, y}, 1.0f);
                EXPECT_LE(share, kMostShare) << Where(n, {x, y}, 1.0f);
            }
        }
    }
}

// Guards the board's designed proportions: a tile model that drifts would still pass the checks
// above while the tiles grow or shrink against the gems.
TEST(CellMask, RowsSpanTheDesignedHeights) {
    struct Span {
        int boardSize;
        int row;
        int top;
        int bottom;
    };
    constexpr Span kSpans[] = {
        {9, 0, 235, 341}, {9, 8, 1417, 1575}, {5, 4, 1330, 1555}, {15, 14, 1460, 1564}};
    constexpr int kTolerance = 6;
    for (const Span& span : kSpans) {
        const QImage mask = ResourceMasks::At(span.boardSize, 1.0f);
        const MaskRegions regions(mask);
        for (int x = 0; x < span.boardSize; ++x) {
            const QPoint c = GemCentre(Placed(span.boardSize, {x, span.row}, 1.0f));
            const int region = regions.At(c.x(), c.y());
            ASSERT_GE(region, 0);
            const std::string where = Where(span.boardSize, {x, span.row}, 1.0f);
            EXPECT_NEAR(regions.HighestInColumn(region, c.x()), span.top, kTolerance) << where;
            EXPECT_NEAR(regions.LowestInColumn(region, c.x()) + 1, span.bottom, kTolerance)
                << where;
        }
    }
}

// Guards the "no cell" answers: gaps between tiles, the surround and points off the picture.
TEST(CellMask, GapsSurroundAndOutsidePointsNameNoCell) {
    for (int n = orvi::kMinBoardSize; n <= orvi::kMaxBoardSize; ++n) {
        const QImage mask = ResourceMasks::At(n, 1.0f);
        const TileModel model(n);
        std::vector<QPoint> points = {
            {-1, 800},   {1920, 800}, {960, -1},
            {960, 1600}, {-50, -50},  {5, 5},
            {1915, 5},   {960, 1595}, {960, static_cast<int>(model.BoardTop()) - 12}};
        for (int y = 0; y < n; ++y) {
            const orvi::boards::TileRow& row = model.Row(y);
            const double mid = row.middle;
            for (int x = 0; x + 1 < n; ++x) {
                // Halfway between the outlines of two neighbours in a row.
                const double q = model.Spread(y, mid);
                const double between =
                    960 + (model.ColumnOffset({x, y}) + model.ColumnOffset({x + 1, y})) / 2 * q;
                points.emplace_back(static_cast<int>(between), static_cast<int>(mid));
            }
            if (y + 1 < n) {
                // Halfway between a row's front edge and the next row's back edge.
                const double gap = (row.bottom + model.Row(y + 1).top) / 2;
                points.emplace_back(960 + static_cast<int>(model.ColumnOffset({0, y})),
                                    static_cast<int>(gap));
            }
            const double left =
                960 + (model.ColumnOffset({0, y}) - row.cellSize) * model.Spread(y, mid);
            points.emplace_back(static_cast<int>(left), static_cast<int>(mid));
        }
        for (const QPoint& p : points) {
            EXPECT_FALSE(PickCell(mask, 1920, 1.0f, p).has_value())
                << "N=" << n << " at (" << p.x() << ", " << p.y() << ")";
        }
    }
}

} // namespace
