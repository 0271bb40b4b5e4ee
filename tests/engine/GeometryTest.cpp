// The perspective placement of gem pictures: every picture, mask and hit test depends on it.
#include "GemGeometry.h"

#include <gtest/gtest.h>
#include <vector>

using namespace orvi;

namespace {

CGem Placed(int n, CellPos c, float scale = 1.0f) {
    CGem g = CGem::AtCell(1, c, AnimState::Resting);
    PlaceGem(g, n, scale);
    return g;
}

struct PlacementCase {
    int n;
    CellPos cell;
    int left;
    int top;
    int size;
};

} // namespace

// A drift in the float constants or truncation order moves every gem off its tile.
TEST(PlaceGem, GivesTheDesignedRectanglesAtScaleOne) {
    const PlacementCase cases[] = {
        {9, {0, 8}, 32, 1332, 187},  {9, {8, 8}, 1699, 1332, 187}, {9, {0, 0}, 269, 172, 139},
        {9, {8, 0}, 1510, 172, 139}, {15, {0, 14}, 28, 1411, 112}, {5, {0, 4}, 41, 1173, 337},
    };
    for (const auto& c : cases) {
        const CGem g = Placed(c.n, c.cell);
        EXPECT_EQ(g.left, c.left) << "N=" << c.n << " x=" << c.cell.x << " y=" << c.cell.y;
        EXPECT_EQ(g.top, c.top) << "N=" << c.n << " y=" << c.cell.y;
        EXPECT_EQ(g.size, c.size) << "N=" << c.n << " y=" << c.cell.y;
    }
}

// Scaling must truncate the already truncated design position, not the exact one.
TEST(PlaceGem, ScalesTheTruncatedDesignPosition) {
    const CGem g = Placed(9, {0, 8}, 0.5f);
    EXPECT_EQ(g.left, 16); // trunc(32 * 0.5)
    EXPECT_EQ(g.top, 666); // trunc(1332 * 0.5)
    EXPECT_EQ(g.size, 93); // trunc(208.33 * 0.5 * 0.9)
    const CGem h = Placed(9, {8, 0}, 0.37f);
    EXPECT_EQ(h.left, static_cast<int>(1510 * static_cast<double>(0.37f)));
    EXPECT_EQ(h.top, static_cast<int>(172 * static_cast<double>(0.37f)));
}

// One sprite size per row: these are the sizes the picture cache is built for.
TEST(PlaceGem, RowSizesMatchTheSpriteSizes) {
    const std::vector<int> n9 = {139, 144, 149, 154, 160, 166, 173, 180, 187};
    const std::vector<int> n5 = {256, 273, 292, 313, 337};
    for (int y = 0; y < 9; ++y) {
        EXPECT_EQ(RowGemSize(9, y, 1.0f), n9[y]) << "row " << y;
    }
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(RowGemSize(5, y, 1.0f), n5[y]) << "row " << y;
    }
    EXPECT_EQ(RowGemSize(15, 0, 1.0f), 82);
    EXPECT_EQ(RowGemSize(15, 14, 1.0f), 112);
    for (int y = 1; y < 15; ++y) {
        EXPECT_GE(RowGemSize(15, y, 1.0f), RowGemSize(15, y - 1, 1.0f));
    }
}

// Every board size keeps its rows in front of each other and inside the picture.
TEST(PlaceGem, RowsStackFromFarToNearForEverySize) {
    for (int n = kMinBoardSize; n <= kMaxBoardSize; ++n) {
        for (int y = 1; y < n; ++y) {
            EXPECT_GT(Placed(n, {0, y}).top, Placed(n, {0, y - 1}).top) << "N=" << n;
        }
        EXPECT_GT(Placed(n, {0, 0}).top, 0) << "N=" << n;
        const CGem last = Placed(n, {n - 1, n - 1});
        EXPECT_LT(last.left + last.size, kDesignWidth) << "N=" << n;
        EXPECT_LE(last.top + last.size, kNearEdge) << "N=" << n;
    }
}
