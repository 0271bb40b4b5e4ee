#pragma once

#include "GameBoard.h"
#include "LineDetector.h"

namespace orvi::test {

// Whether a joker could help, found the slow and obvious way: recolour each gem to each look in
// play and scan the whole board for a line. The game's own check must always agree with it.
inline bool WholeBoardScanCanUseJoker(const GameBoard& b) {
    if (!b.freeCells.empty() || b.jokers <= 0) {
        return false;
    }
    CellGrid scratch = b.cells;
    for (int x = 0; x < b.params.boardSize; ++x) {
        for (int y = 0; y < b.params.boardSize; ++y) {
            const int kept = scratch[CellIndex(x, y)];
            for (int i = 0; i < b.params.gemTypes; ++i) {
                scratch[CellIndex(x, y)] = b.palette[i] + 1;
                CellList marked;
                if (DetectLines(scratch, b.params.boardSize, b.params.lineSize, marked) > 0) {
                    return true;
                }
            }
            scratch[CellIndex(x, y)] = kept;
        }
    }
    return false;
}

} // namespace orvi::test
