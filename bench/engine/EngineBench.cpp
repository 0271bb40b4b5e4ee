// Figures for the rules that run inside one input event or one painted frame.
#include "GameBoard.h"
#include "LineDetector.h"
#include "WholeBoardJokerScan.h"

#include <benchmark/benchmark.h>

using namespace orvi;

namespace {

GameBoard MakeBoard(int n, int looks) {
    GameBoard board;
    GemList gems;
    GameParameters p;
    p.boardSize = n;
    p.gemTypes = looks;
    board.NewGame(p, gems);
    return board;
}

// A serpentine of walls: the route has to zig-zag through every corridor of the board.
GameBoard Maze() {
    GameBoard board = MakeBoard(15, 7);
    for (int x = 1; x < 15; x += 2) {
        for (int y = 0; y < 15; ++y) {
            board.cells[CellIndex(x, y)] = 1;
        }
        board.cells[CellIndex(x, (x / 2) % 2 == 0 ? 14 : 0)] = 0;
    }
    board.cells[CellIndex(0, 0)] = 2;
    board.from = {0, 0};
    board.to = {14, 14};
    board.RebuildFreeCells(false);
    return board;
}

// Full 15 x 15 board of 16 looks in diagonal stripes: no recolouring makes a line of five.
GameBoard FullHopelessBoard() {
    GameBoard board = MakeBoard(15, 16);
    for (int x = 0; x < 15; ++x) {
        for (int y = 0; y < 15; ++y) {
            board.cells[CellIndex(x, y)] = board.palette[(x + 2 * y) % 16] + 1;
        }
    }
    board.RebuildFreeCells(false);
    board.jokers = 3;
    return board;
}

// A crowded board holding several crossing lines.
GameBoard BusyBoard() {
    GameBoard board = FullHopelessBoard();
    const int v = board.palette[0] + 1;
    for (int i = 0; i < 15; ++i) {
        board.cells[CellIndex(i, 7)] = v;
        board.cells[CellIndex(7, i)] = v;
        board.cells[CellIndex(i, i)] = v;
        board.cells[CellIndex(14 - i, i)] = v;
    }
    return board;
}

void BM_FindRouteMaze15(benchmark::State& state) {
    GameBoard board = Maze();
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.FindRoute());
    }
    state.counters["routeCells"] = static_cast<double>(board.route.size());
}
BENCHMARK(BM_FindRouteMaze15);

void BM_RemoveLinesBusy15(benchmark::State& state) {
    const GameBoard busy = BusyBoard();
    GemList gems;
    for (auto _ : state) {
        GameBoard board = busy;
        benchmark::DoNotOptimize(board.RemoveLines(gems));
    }
}
BENCHMARK(BM_RemoveLinesBusy15);

void BM_CanUseJokerWorstCase(benchmark::State& state) {
    const GameBoard board = FullHopelessBoard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.CanUseJoker());
    }
}
BENCHMARK(BM_CanUseJokerWorstCase)->Unit(benchmark::kMicrosecond);

void BM_CanUseJokerWholeBoardScan(benchmark::State& state) {
    const GameBoard board = FullHopelessBoard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(orvi::test::WholeBoardScanCanUseJoker(board));
    }
}
BENCHMARK(BM_CanUseJokerWholeBoardScan)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
