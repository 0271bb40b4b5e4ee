/*
 * Searches a grid for straight runs of equal gems in four directions. DetectLines scans the whole
 * board and collects the cells of every long enough run, while HasLineThrough looks only at the
 * runs through one cell. Neither changes the grid.
 */
#include "LineDetector.h"

#include <array>
#include <cstdint>

namespace orvi {

namespace {

struct Direction {
    int dx;
    int dy;
};

// Along y, along x, the diagonal and the anti-diagonal.
constexpr std::array<Direction, 4> kDirections = {{{0, 1}, {1, 0}, {1, 1}, {-1, 1}}};

bool Inside(int x, int y, int n) {
    return x >= 0 && y >= 0 && x < n && y < n;
}

// Counts forward from the given cell only, so a whole run is measured from its first cell.
int RunLength(const CellGrid& grid, int n, int x, int y, Direction d) {
    const int v = grid[CellIndex(x, y)];
    int length = 1;
    for (int cx = x + d.dx, cy = y + d.dy; Inside(cx, cy, n) && grid[CellIndex(cx, cy)] == v;
         cx += d.dx, cy += d.dy) {
        ++length;
    }
    return length;
}

// Start cells are only those from which a run of lineSize still fits inside the board.
// Any stored line size is allowed here, so the end is worked out beyond 32 bits.
bool StartFits(int x, int y, int n, int lineSize, Direction d) {
    // On a board of 9 with a line size of 5, a run along x can start at x = 4, ending at 8, but
    // not at 5.
    const int64_t reach = static_cast<int64_t>(lineSize) - 1;
    const int64_t endX = x + d.dx * reach;
    const int64_t endY = y + d.dy * reach;
    return endX >= 0 && endY >= 0 && endX < n && endY < n;
}

} // namespace

int DetectLines(const CellGrid& grid, int boardSize, int lineSize, CellList& marked) {
    // Flags rather than a list, because runs overlap: a run of 7 is found from three starts at
    // line size 5, and crossing lines share a cell, yet each cell is reported once.
    std::array<bool, kCellCount> inLine{};
    for (const Direction d : kDirections) {
        for (int x = 0; x < boardSize; ++x) {
            for (int y = 0; y < boardSize; ++y) {
                if (grid[CellIndex(x, y)] == 0 || !StartFits(x, y, boardSize, lineSize, d)) {
                    continue;
                }
                const int length = RunLength(grid, boardSize, x, y, d);
                if (length < lineSize) {
                    continue;
                }
                for (int k = 0; k < length; ++k) {
                    inLine[CellIndex(x + k * d.dx, y + k * d.dy)] = true;
                }
            }
        }
    }
    int count = 0;
    for (int x = 0; x < boardSize; ++x) {
        for (int y = 0; y < boardSize; ++y) {
            if (inLine[CellIndex(x, y)]) {
                marked.push_back({x, y});
                ++count;
            }
        }
    }
    return count;
}

// The cell must lie inside the grid, as it is read without a bounds check; an empty cell has no
// line.
bool HasLineThrough(const CellGrid& grid, int boardSize, int lineSize, CellPos cell) {
    const int v = grid[CellIndex(cell)];
    if (v == 0) {
        return false;
    }
    for (const Direction d : kDirections) {
        // The cell itself counts once and both sides add to it: two equal gems on either side make
        // 5.
        int length = 1;
        for (int sign : {1, -1}) {
            int cx = cell.x + sign * d.dx;
            int cy = cell.y + sign * d.dy;
            while (Inside(cx, cy, boardSize) && grid[CellIndex(cx, cy)] == v) {
                ++length;
                cx += sign * d.dx;
                cy += sign * d.dy;
            }
        }
        if (length >= lineSize) {
            return true;
        }
    }
    return false;
}

} // namespace orvi
