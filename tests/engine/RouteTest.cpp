// Route finding: which cells a move may cross, and which of the shortest routes it takes.
#include "GameBoard.h"
#include "RouteFinder.h"
#include "BoardText.h"
#include "ScriptedRandom.h"

#include <deque>
#include <gtest/gtest.h>
#include <random>

using namespace orvi;
using orvi::test::FillFromText;

namespace {

// Plain breadth-first distance in steps, -1 when unreachable.
int BfsDistance(const CellGrid& cells, int n, CellPos from, CellPos to) {
    std::array<int, kCellCount> dist;
    // The -1 also marks cells not yet reached, which is what the neighbour test below relies on to
    // visit each cell once.
    dist.fill(-1);
    std::deque<CellPos> open{from};
    dist[CellIndex(from)] = 0;
    while (!open.empty()) {
        const CellPos c = open.front();
        // Taking cells from the front and adding them at the back handles them in order of
        // distance, so the first time the target comes up its distance is the shortest.
        open.pop_front();
        if (c == to) {
            return dist[CellIndex(c)];
        }
        for (const CellPos s : {CellPos{0, -1}, CellPos{0, 1}, CellPos{-1, 0}, CellPos{1, 0}}) {
            const CellPos nb{c.x + s.x, c.y + s.y};
            // The range checks stand before the lookup in dist, which would otherwise be indexed
            // with a negative or too large coordinate.
            if (nb.x < 0 || nb.y < 0 || nb.x >= n || nb.y >= n || dist[CellIndex(nb)] >= 0) {
                continue;
            }
            // Gems block the way except on the target itself. The source is never tested, since it
            // normally holds the gem that is to move.
            if (cells[CellIndex(nb)] != 0 && !(nb == to)) {
                continue;
            }
            // Marked when queued and not when taken out, so no cell enters the queue twice.
            dist[CellIndex(nb)] = dist[CellIndex(c)] + 1;
            open.push_back(nb);
        }
    }
    return -1;
}

// Sets only the size and leaves the other parameters at their defaults. The route tests rely on
// NewGame leaving the grid without gems; they place their own.
GameBoard EmptyBoard(int n) {
    GameBoard board;
    GemList gems;
    GameParameters p;
    p.boardSize = n;
    board.NewGame(p, gems);
    return board;
}

} // namespace

// The tie-break between equally short routes is part of how a move looks on screen.
TEST(FindRoute, TakesTheScanOrderRouteAcrossAnEmptyBoard) {
    GameBoard board = EmptyBoard(9);
    board.cells[CellIndex(0, 0)] = 1;
    board.from = {0, 0};
    board.to = {8, 8};
    ASSERT_TRUE(board.FindRoute());
    // The route goes one step to x = 1, down that whole column, then along the last row: 1 + 9 + 7
    // = 17 cells for 16 steps. Many staircases are just as short, so changing the order in which
    // neighbours are scanned would break this test without making routes longer.
    CellList expected = {{0, 0}};
    for (int y = 0; y <= 8; ++y) {
        expected.push_back({1, y});
    }
    for (int x = 2; x <= 8; ++x) {
        expected.push_back({x, 8});
    }
    EXPECT_EQ(board.route.size(), 17u);
    EXPECT_EQ(board.route, expected);
}

TEST(FindRoute, NeighbouringTargetGivesTwoCells) {
    GameBoard board = EmptyBoard(9);
    board.cells[CellIndex(4, 4)] = 1;
    board.from = {4, 4};
    board.to = {5, 4};
    ASSERT_TRUE(board.FindRoute());
    // A route includes both its ends, so the shortest possible one has two cells.
    EXPECT_EQ(board.route, (CellList{{4, 4}, {5, 4}}));
}

// A move through gems or out of a walled-in cell would break the rules.
TEST(FindRoute, RefusesEnclosedTargetsAndBlockedSources) {
    GameBoard board = EmptyBoard(5);
    FillFromText(board, {
                            "a.b..",
                            ".c...",
                            "a....",
                            "..d..",
                            ".d.d.",
                        });
    board.from = {0, 2};
    board.to = {1, 0}; // walled in by (0,0), (2,0) and (1,1)
    EXPECT_FALSE(board.FindRoute());
    // A refusal also has to clear the route, so that no earlier path is left behind.
    EXPECT_TRUE(board.route.empty());

    board.from = {3, 3}; // (3,3) boxed in by the edge pattern below
    // The four a's take every straight neighbour of (3, 3). The free cells at its corners do not
    // help, because a step is never diagonal.
    FillFromText(board, {
                            ".....",
                            ".....",
                            "...a.",
                            "..aba",
                            "...a.",
                        });
    board.to = {0, 0};
    EXPECT_FALSE(board.FindRoute());
    // The edge counts as a wall too: a corner target behind two gems.
    FillFromText(board, {
                            "ab...",
                            "b....",
                            ".....",
                            ".....",
                            "....c",
                        });
    // The a only fills the corner in the text; the target must be empty, so that the refusal comes
    // from the gems at (1, 0) and (0, 1) and the board's edges.
    board.cells[CellIndex(0, 0)] = 0;
    board.from = {4, 4};
    board.to = {0, 0};
    EXPECT_FALSE(board.FindRoute());
}

// Whatever the board, a found route is a shortest chain of free cells from source to target.
TEST(FindRoute, EveryRouteIsAShortestChainOfFreeCells) {
    std::mt19937 rng(7);
    int found = 0;
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        const int n = kMinBoardSize + static_cast<int>(rng() % 11);
        GameBoard board = EmptyBoard(n);
        // Between 0 and 59 percent of the cells get a gem, which gives open boards as well as ones
        // cut into separate areas.
        const int density = static_cast<int>(rng() % 60);
        for (int x = 0; x < n; ++x) {
            for (int y = 0; y < n; ++y) {
                board.cells[CellIndex(x, y)] = static_cast<int>(rng() % 100) < density ? 1 : 0;
            }
        }
        board.from = {static_cast<int>(rng() % n), static_cast<int>(rng() % n)};
        // Source and target must differ: the two writes below would otherwise clear the gem just
        // placed.
        do {
            board.to = {static_cast<int>(rng() % n), static_cast<int>(rng() % n)};
        } while (board.to == board.from);
        // The random fill may have left the source empty or the target taken, so both are put
        // right before either search runs.
        board.cells[CellIndex(board.from)] = 1;
        board.cells[CellIndex(board.to)] = 0;

        const int shortest = BfsDistance(board.cells, n, board.from, board.to);
        const bool ok = board.FindRoute();
        ASSERT_EQ(ok, shortest >= 0) << "round " << round;
        if (!ok) {
            ASSERT_TRUE(board.route.empty());
            ++refused;
            continue;
        }
        ++found;
        const CellList& r = board.route;
        // A route lists cells and not steps, hence one more than the distance.
        ASSERT_EQ(static_cast<int>(r.size()), shortest + 1) << "round " << round;
        ASSERT_EQ(r.front(), board.from);
        ASSERT_EQ(r.back(), board.to);
        // Starts at 1 because the source holds a gem. A coordinate difference of 1 in total allows
        // only straight steps to a neighbour.
        for (size_t i = 1; i < r.size(); ++i) {
            ASSERT_EQ(std::abs(r[i].x - r[i - 1].x) + std::abs(r[i].y - r[i - 1].y), 1);
            ASSERT_EQ(board.cells[CellIndex(r[i])], 0) << "route crosses a gem";
        }
    }
    EXPECT_GT(found, 500);
    EXPECT_GT(refused, 100);
}

TEST(MoveGem, MovesTheValueAndHandsTheSelectedRecordToTheTravel) {
    GameBoard board = EmptyBoard(9);
    board.cells[CellIndex(2, 3)] = 4;
    board.RebuildFreeCells(false);
    GemList gems = {CGem::AtCell(4, {2, 3}, AnimState::Selected)};
    // A scale other than 1 shows that the start of the travel resets it.
    gems[0].scale = 0.95f;
    board.from = {2, 3};
    board.to = {6, 7};
    ASSERT_TRUE(board.MoveGem(gems));
    EXPECT_EQ(board.Cell({2, 3}), 0);
    EXPECT_EQ(board.Cell({6, 7}), 4);
    EXPECT_EQ(board.lastFrom, (CellPos{2, 3}));
    EXPECT_EQ(board.lastTo, (CellPos{6, 7}));
    EXPECT_EQ(gems[0].state, AnimState::Moving);
    // The record names the destination as soon as the move starts, while its state still says
    // Moving.
    EXPECT_EQ(gems[0].Cell(), (CellPos{6, 7}));
    EXPECT_EQ(gems[0].scale, 1.0f);
    // The vacated cell stays closed to the coming spawn while there are plenty of free cells.
    for (const CellPos c : board.freeCells) {
        EXPECT_FALSE(c == (CellPos{2, 3}));
    }
    // One gem on 81 cells leaves 80 empty, and the vacated cell is held back from the list, which
    // makes 79.
    EXPECT_EQ(board.freeCells.size(), 80u - 1u);
}

TEST(MoveGem, RefusalChangesNothing) {
    GameBoard board = EmptyBoard(5);
    FillFromText(board, {
                            "a.b..",
                            ".c...",
                            ".....",
                            ".....",
                            "....d",
                        });
    board.lastFrom = board.lastTo = {3, 3};
    GemList gems = {CGem::AtCell(4, {4, 4}, AnimState::Selected)};
    // The copy is taken before from and to are set, as those two are the request and not part of
    // what a refusal has to preserve.
    const GameBoard before = board;
    board.from = {4, 4};
    board.to = {1, 0};
    EXPECT_FALSE(board.MoveGem(gems));
    EXPECT_EQ(board.cells, before.cells);
    EXPECT_EQ(board.freeCells, before.freeCells);
    EXPECT_EQ(board.lastFrom, before.lastFrom);
    EXPECT_EQ(gems[0].state, AnimState::Selected);
}

// With no more free cells than gems to add, the vacated cell must be usable by the spawn.
TEST(MoveGem, VacatedCellStaysFreeWhenFreeCellsAreFew) {
    GameBoard board = EmptyBoard(5);
    FillFromText(board, {
                            "abcab",
                            "cabca",
                            "bcabc",
                            "abcab",
                            "cab..",
                        });
    // With no record to hand over the move still succeeds, so the grid does not depend on the
    // list.
    GemList gems;
    board.from = {2, 4};
    board.to = {3, 4};
    ASSERT_TRUE(board.MoveGem(gems));
    // Two cells are empty before the move and two after it. Both are listed, including the vacated
    // (2, 4), unlike on the nearly empty board above.
    EXPECT_EQ(board.freeCells, (CellList{{2, 4}, {4, 4}}));
}
