// Lines, points and jokers: what vanishes, what it scores, and when the game is over.
#include "GameBoard.h"
#include "LineDetector.h"
#include "BoardText.h"
#include "ScriptedRandom.h"
#include "WholeBoardJokerScan.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

using namespace orvi;
using orvi::test::FillFromText;

namespace {

// Starts a game through NewGame, so the palette and the rest of the state come from game code,
// then returns it by value. The gem records are dropped here; a test that needs records passes its
// own list. Tests write the grid themselves afterwards.
GameBoard Board(int n, int lineSize, int looks = 7) {
    GameBoard board;
    GemList gems;
    GameParameters p;
    p.boardSize = n;
    p.lineSize = lineSize;
    p.gemTypes = looks;
    board.NewGame(p, gems);
    return board;
}

// The obvious finder: for every cell and direction, walk both ways and measure the run.
std::set<std::pair<int, int>> BruteForceLines(const CellGrid& g, int n, int l) {
    // Being a set, it holds a cell that lies on several lines once, and it can be compared with
    // the detector's answer whatever the order of finding.
    std::set<std::pair<int, int>> out;
    // One entry per axis is enough, because each axis is walked both ways from the cell.
    const int dirs[4][2] = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}};
    auto inside = [n](int x, int y) { return x >= 0 && y >= 0 && x < n && y < n; };
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            const int v = g[CellIndex(x, y)];
            if (v == 0) {
                continue;
            }
            for (const auto& d : dirs) {
                int a = 0;
                // The bounds test comes first and short-circuits, so the grid is not read for a
                // neighbour beyond the n by n board.
                while (inside(x - (a + 1) * d[0], y - (a + 1) * d[1]) &&
                       g[CellIndex(x - (a + 1) * d[0], y - (a + 1) * d[1])] == v) {
                    ++a;
                }
                int b = 0;
                while (inside(x + (b + 1) * d[0], y + (b + 1) * d[1]) &&
                       g[CellIndex(x + (b + 1) * d[0], y + (b + 1) * d[1])] == v) {
                    ++b;
                }
                // Both arms plus the cell itself. The middle gem of a run of five has a = 2 and b
                // = 2, an end gem has 0 and 4; both give 5, so all cells of a run pass or fail
                // alike. With l = 1 a lone gem already counts as a line.
                if (a + b + 1 >= l) {
                    out.insert({x, y});
                }
            }
        }
    }
    return out;
}

} // namespace

// Each string is a row: its index is y and the character's index is x. The c's therefore run from
// (8, 1) to (4, 5). The d's at (1, 5), (2, 6) and (3, 7) end there, since the d of the last row
// sits at x = 5 and not 4.
TEST(DetectLines, FindsRunsInAllFourDirectionsButNotShortOnes) {
    GameBoard board = Board(9, 5);
    FillFromText(board, {
                            "aaaaa....", // row of five
                            "b.......c", "b......c.", "b.....c..", "b....c...",
                            ".d..c....", // anti-diagonal of five ends here
                            "..d......", "...d.....",
                            "eeee.d...", // four e's and three d's on a diagonal: too short
                        });
    CellList marked;
    const int n = board.DetectLines(board.cells, marked);
    std::set<std::pair<int, int>> got;
    for (const CellPos c : marked) {
        got.insert({c.x, c.y});
    }
    // Five a's and five c's are marked; the zeros stand for the letters whose runs stay below
    // five.
    EXPECT_EQ(n, 5 + 0 + 5 + 0);
    EXPECT_TRUE(got.count({0, 0}) && got.count({4, 0}));
    EXPECT_TRUE(got.count({8, 1}) && got.count({4, 5}));
    EXPECT_FALSE(got.count({0, 1})) << "four b's in a column are not a line";
    EXPECT_FALSE(got.count({0, 8}));
    // x-major order of the listing
    for (size_t i = 1; i < marked.size(); ++i) {
        // The comparison is strict, so it also rules out a cell listed twice.
        EXPECT_TRUE(marked[i - 1].x < marked[i].x ||
                    (marked[i - 1].x == marked[i].x && marked[i - 1].y < marked[i].y));
    }
}

// A run that wrapped across the edge into the next column would remove gems that form no line.
TEST(DetectLines, RunsStopAtTheBoardEdge) {
    // With a line length of 3, the two gems at the end of column 0 lack one, which only a scan
    // running on into column 1 could supply.
    GameBoard board = Board(5, 3);
    board.cells.fill(0);
    board.cells[CellIndex(0, 3)] = 1;
    board.cells[CellIndex(0, 4)] = 1;
    board.cells[CellIndex(1, 0)] = 1; // next in memory after (0, 4)
    CellList marked;
    EXPECT_EQ(board.DetectLines(board.cells, marked), 0);
}

TEST(DetectLines, MatchesABruteForceFinderOnRandomBoards) {
    std::mt19937 rng(11);
    for (int round = 0; round < 4000; ++round) {
        // Sizes go from kMinBoardSize to ten above it, line lengths from 1 to 6, looks from 1 to
        // 4. Few looks keep runs frequent: with one look about half of the cells hold equal gems,
        // so long and crossing lines turn up often.
        const int n = kMinBoardSize + static_cast<int>(rng() % 11);
        const int l = 1 + static_cast<int>(rng() % 6);
        const int looks = 1 + static_cast<int>(rng() % 4);
        GameBoard board = Board(n, l);
        for (int x = 0; x < n; ++x) {
            for (int y = 0; y < n; ++y) {
                board.cells[CellIndex(x, y)] = static_cast<int>(rng() % (looks + 1));
            }
        }
        CellList marked;
        const int count = board.DetectLines(board.cells, marked);
        std::set<std::pair<int, int>> got;
        for (const CellPos c : marked) {
            got.insert({c.x, c.y});
        }
        // The order narrows down a failure: first the returned count against the list, then
        // duplicates, which the set would swallow, and only then the cells themselves against the
        // reference.
        ASSERT_EQ(count, static_cast<int>(marked.size()));
        ASSERT_EQ(got.size(), marked.size()) << "a cell was listed twice";
        ASSERT_EQ(got, BruteForceLines(board.cells, n, l)) << "N=" << n << " L=" << l;
    }
}

// The expected values follow (cells - lineSize + 1) squared plus 4: five cells at line size 5 give
// 1 + 4 = 5, eight give 16 + 4 = 20, and four cells at line size 3 give 4 + 4 = 8.
struct PointsCase {
    int lineSize;
    int cells;
    int points;
};

TEST(RemoveLines, ScoresAllCellsOfOneCheckTogether) {
    const PointsCase cases[] = {{5, 5, 5},   {5, 6, 8}, {5, 7, 13}, {5, 8, 20}, {5, 9, 29},
                                {5, 10, 40}, {3, 3, 5}, {3, 4, 8},  {3, 5, 13}};
    for (const auto& c : cases) {
        GameBoard board = Board(15, c.lineSize);
        board.cells.fill(0);
        // No case scores above 40, so with this step no removal reaches a joker and only the
        // points are under test.
        board.params.jokerStep = 1000;
        for (int i = 0; i < c.cells; ++i) {
            board.cells[CellIndex(i, 0)] = 2;
        }
        GemList gems;
        ASSERT_TRUE(board.RemoveLines(gems)) << c.cells;
        EXPECT_EQ(board.lastPoints, c.points) << "L=" << c.lineSize << " cells=" << c.cells;
        EXPECT_EQ(board.score, c.points);
    }
    // Two separate lines of five removed together count as ten cells.
    GameBoard board = Board(9, 5);
    FillFromText(board, {"aaaaa....", ".........", "bbbbb...."});
    GemList gems;
    // Ten cells in one check give 36 + 4 = 40 points, where two lines scored one by one would
    // bring only 5 + 5.
    ASSERT_TRUE(board.RemoveLines(gems));
    EXPECT_EQ(board.lastPoints, 40);
}

// The two lines of five meet at (2, 2), which counts once: nine cells give 25 + 4 = 29 points.
// Counting the shared gem twice would give 40. lastFrom and lastTo start out different, so finding
// them equal at the end shows that the removal reset them.
TEST(RemoveLines, CrossingLinesShareTheirCommonGem) {
    GameBoard board = Board(9, 5);
    FillFromText(board, {"..a......", "..a......", "aaaaa....", "..a......", "..a......"});
    board.from = {0, 0};
    board.lastFrom = {1, 1};
    board.lastTo = {2, 2};
    GemList gems;
    ASSERT_TRUE(board.RemoveLines(gems));
    EXPECT_EQ(board.lastPoints, 29);
    EXPECT_TRUE(board.IsBoardEmpty());
    // The list was empty before the call, so the removal itself creates a record for each
    // vanishing gem.
    EXPECT_EQ(gems.size(), 9u);
    for (const CGem& g : gems) {
        EXPECT_EQ(g.state, AnimState::Vanishing);
        EXPECT_EQ(g.left, kUnplaced);
    }
    EXPECT_EQ(board.lastFrom, board.lastTo) << "a removal must end the undo";
}

TEST(RemoveLines, RebuildsTheWholeGemListInCellOrder) {
    GameBoard board = Board(9, 5);
    FillFromText(board, {"aaaaab...", "c........"});
    // A record that matches no gem on the grid. It must be gone afterwards, because the list is
    // built anew from the cells and not patched.
    GemList gems = {CGem::AtCell(9, {7, 7}, AnimState::Selected)};
    ASSERT_TRUE(board.RemoveLines(gems));
    // Five vanishing a's plus the resting b and c. In x-major order the c at (0, 1) comes second,
    // between the a's of columns 0 and 1, and the b at (5, 0) comes last. The grid cells of the
    // a's are already 0 while their records remain for the animation.
    ASSERT_EQ(gems.size(), 7u);
    EXPECT_EQ(gems[0].Cell(), (CellPos{0, 0}));
    EXPECT_EQ(gems[1].Cell(), (CellPos{0, 1}));
    EXPECT_EQ(gems[1].state, AnimState::Resting);
    EXPECT_EQ(gems[6].Cell(), (CellPos{5, 0}));
    EXPECT_EQ(gems[6].state, AnimState::Resting);
    EXPECT_EQ(board.Cell({0, 0}), 0);
    EXPECT_EQ(board.Cell({5, 0}), 2);
}

// One row of cells gems is removed from a board that already has scoreBefore points. Landing
// exactly on a multiple of the step counts, as 45 + 5 = 50 shows, while a start from 0 earns
// nothing by itself.
struct JokerCase {
    int scoreBefore;
    int cells; // run length removed with L = 5
    bool hard;
    int jokersAfter;
};

// Jokers come one per removal that passes a multiple of the step, never in hard mode.
TEST(RemoveLines, EarnsAtMostOneJokerPerRemoval) {
    const JokerCase cases[] = {
        {45, 5, false, 1},  // 45 -> 50
        {44, 5, false, 0},  // 44 -> 49
        {95, 6, false, 1},  // 95 -> 103
        {45, 12, false, 1}, // +68 points passes 50 and 100: still one
        {45, 5, true, 0},   {0, 5, false, 0},
    };
    for (const auto& c : cases) {
        GameBoard board = Board(15, 5);
        board.cells.fill(0);
        // Set after NewGame, so the removal has to read the flag at the time it awards jokers.
        board.params.hard = c.hard;
        board.score = c.scoreBefore;
        for (int i = 0; i < c.cells; ++i) {
            board.cells[CellIndex(i, 3)] = 1;
        }
        GemList gems;
        ASSERT_TRUE(board.RemoveLines(gems));
        EXPECT_EQ(board.jokers, c.jokersAfter) << "from " << c.scoreBefore << " +" << c.cells;
    }
}

// Without a line the call still does work: it wipes the points of the previous check and fills the
// emptied queue back up to three. The record list is left as it was, with one record although four
// gems lie on the grid.
TEST(RemoveLines, NoLineClearsLastPointsAndTopsUpTheQueue) {
    GameBoard board = Board(9, 5);
    FillFromText(board, {"aaaa....."});
    board.lastPoints = 13;
    board.queue.clear();
    GemList gems = {CGem::AtCell(1, {0, 0}, AnimState::Resting)};
    EXPECT_FALSE(board.RemoveLines(gems));
    EXPECT_EQ(board.lastPoints, 0);
    EXPECT_EQ(board.queue.size(), 3u);
    EXPECT_EQ(gems.size(), 1u);
}

TEST(UseJoker, RecoloursToTheFirstLookThatCompletesALine) {
    GameBoard board = Board(9, 5, 7);
    // The palette holds the looks in play, and a cell stores look + 1 because 0 means empty.
    // Taking the fourth entry makes the joker try others before the one that fits.
    const int look = board.palette[3];
    board.cells.fill(0);
    for (int x = 0; x < 5; ++x) {
        board.cells[CellIndex(x, 4)] = look + 1;
    }
    board.cells[CellIndex(2, 4)] = board.palette[0] + 1;
    // The list of free cells is kept apart from the grid, so it has to be rebuilt after cells are
    // written directly.
    board.RebuildFreeCells(false);
    board.jokers = 2;
    board.lastFrom = {0, 0};
    board.lastTo = {1, 1};
    GemList gems;
    ASSERT_TRUE(board.UseJoker({2, 4}, gems));
    // The line scores 5, well below the joker step, so no new joker hides the one that was spent.
    EXPECT_EQ(board.jokers, 1);
    EXPECT_EQ(board.lastPoints, 5);
    EXPECT_EQ(board.score, 5);
    EXPECT_TRUE(board.IsBoardEmpty());
    EXPECT_EQ(board.lastFrom, board.lastTo);
}

TEST(UseJoker, RefusesWithoutJokersOnEmptyCellsOrWithoutALine) {
    GameBoard board = Board(9, 5);
    FillFromText(board, {"aaa.b...."});
    board.jokers = 0;
    GemList gems;
    // Kept to show that a refused joker leaves no trial colour behind in the grid.
    const CellGrid before = board.cells;
    EXPECT_FALSE(board.UseJoker({4, 0}, gems));
    board.jokers = 1;
    EXPECT_FALSE(board.UseJoker({3, 0}, gems)) << "empty cell";
    EXPECT_FALSE(board.UseJoker({4, 0}, gems)) << "no look completes five";
    EXPECT_FALSE(board.UseJoker({20, 0}, gems)) << "outside the board";
    EXPECT_EQ(board.cells, before);
    EXPECT_EQ(board.jokers, 1);
}

namespace {

// A full board in a pattern that holds no line of five: every look in its own diagonal stripe.
GameBoard FullStripedBoard(int n, int looks) {
    GameBoard board = Board(n, 5, looks);
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            // A step along x, y or either diagonal shifts the index by 1, 2, 3 or 1. With seven
            // looks none of these is a multiple of 7, so neighbours always differ. With three
            // looks or fewer some direction would repeat one look, so callers need more than that.
            board.cells[CellIndex(x, y)] = board.palette[(x + 2 * y) % looks] + 1;
        }
    }
    board.RebuildFreeCells(false);
    return board;
}

} // namespace

TEST(CanUseJoker, OnlyAFullBoardWithAJokerAndAPossibleLine) {
    GameBoard board = FullStripedBoard(9, 7);
    CellList marked;
    ASSERT_EQ(board.DetectLines(board.cells, marked), 0);
    board.jokers = 0;
    EXPECT_FALSE(board.CanUseJoker());
    EXPECT_TRUE(board.IsGameOver());

    board.jokers = 1;
    // With seven looks, five cells in a row hold five different ones in every direction, so
    // changing a single cell cannot make them equal.
    EXPECT_FALSE(board.CanUseJoker()) << "no single recolouring completes five";
    EXPECT_TRUE(board.IsGameOver());

    // Four equal in a row with a fifth of another look: a joker can finish it.
    for (int x = 0; x < 5; ++x) {
        board.cells[CellIndex(x, 0)] = board.palette[x == 2 ? 1 : 0] + 1;
    }
    EXPECT_TRUE(board.CanUseJoker());
    EXPECT_FALSE(board.IsGameOver());

    board.cells[CellIndex(8, 8)] = 0;
    board.RebuildFreeCells(false);
    EXPECT_FALSE(board.CanUseJoker()) << "a free cell means moves remain";
    EXPECT_FALSE(board.IsGameOver());
}

// The per-cell check must answer exactly as recolouring and scanning the whole board would.
TEST(CanUseJoker, FastCheckAgreesWithTheWholeBoardScan) {
    std::mt19937 rng(5);
    int yes = 0;
    int no = 0;
    for (int round = 0; round < 1500; ++round) {
        const int n = kMinBoardSize + static_cast<int>(rng() % 11);
        // Between 2 and 16 looks are in play and lines need 2 to 6 gems. Only the first used
        // palette entries get onto the board, so some boards are nearly uniform and others
        // thoroughly mixed.
        const int looks = 2 + static_cast<int>(rng() % 15);
        const int l = 2 + static_cast<int>(rng() % 5);
        GameBoard board = Board(n, l, looks);
        const int used = 1 + static_cast<int>(rng() % looks);
        for (int x = 0; x < n; ++x) {
            for (int y = 0; y < n; ++y) {
                board.cells[CellIndex(x, y)] = board.palette[rng() % used] + 1;
            }
        }
        board.RebuildFreeCells(false);
        // The board is full and one joker is held, so the answer depends only on whether a
        // recolouring completes a line.
        board.jokers = 1;
        const bool expected = orvi::test::WholeBoardScanCanUseJoker(board);
        ASSERT_EQ(board.CanUseJoker(), expected) << "round " << round;
        (expected ? yes : no)++;
    }
    // Agreement would mean little if nearly all boards gave the same answer, so both outcomes must
    // occur often.
    EXPECT_GT(yes, 100);
    EXPECT_GT(no, 100);
}
