#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace orvi {

// The grid is always stored 15 x 15, whatever the board size; 15 is the index stride.
inline constexpr int kGridSide = 15;
inline constexpr int kCellCount = kGridSide * kGridSide;
inline constexpr int kLookCount = 16;
inline constexpr int kMinBoardSize = 5;
inline constexpr int kMaxBoardSize = 15;

// A cell coordinate: x is the column from the left, y the row from the far edge.
struct CellPos {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const CellPos&, const CellPos&) = default;
};

// Cell values: 0 empty, 1..16 a gem of look value - 1.
using CellGrid = std::array<int32_t, kCellCount>;

inline constexpr int CellIndex(int x, int y) {
    return x * kGridSide + y;
}
inline constexpr int CellIndex(CellPos c) {
    return CellIndex(c.x, c.y);
}

using CellList = std::vector<CellPos>;

} // namespace orvi
