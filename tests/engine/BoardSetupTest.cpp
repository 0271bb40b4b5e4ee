// Setting up a game: looks, queue, free cells, the spawn and the game type.
#include "GameBoard.h"
#include "ScriptedRandom.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace orvi;
using orvi::test::ScriptedRandom;

TEST(NewGame, StartsEmptyWithAFullQueueAndEveryCellFree) {
    auto random = std::make_shared<ScriptedRandom>();
    GameBoard board;
    // Put in after construction, so that only the NewGame calls below add to the seed count.
    board.random = random;
    // A leftover gem, score, jokers and last move give NewGame something to clear; on a fresh
    // board the checks would hold without any clearing.
    GemList gems = {CGem{}};
    board.score = 40;
    board.jokers = 2;
    board.lastPoints = 8;
    board.lastFrom = {1, 1};
    board.lastTo = {2, 2};
    for (int n = kMinBoardSize; n <= kMaxBoardSize; ++n) {
        GameParameters p;
        p.boardSize = n;
        // On the 5 x 5 board 40 gems are asked for, but the queue must stop at 25, one for each
        // cell.
        p.addCount = n == 5 ? 40 : 3; // more than the board holds
        ASSERT_TRUE(board.NewGame(p, gems));
        EXPECT_TRUE(gems.empty());
        EXPECT_TRUE(board.IsBoardEmpty());
        EXPECT_EQ(board.score, 0);
        EXPECT_EQ(board.jokers, 0);
        EXPECT_EQ(board.lastPoints, 0);
        EXPECT_EQ(board.lastFrom, board.lastTo);
        ASSERT_EQ(static_cast<int>(board.freeCells.size()), n * n);
        // A cell's place in the full list is x * n + y, so y runs fastest and entry n starts the
        // second column.
        EXPECT_EQ(board.freeCells[1], (CellPos{0, 1})) << "x-major order";
        EXPECT_EQ(board.freeCells[n], (CellPos{1, 0}));
        EXPECT_EQ(static_cast<int>(board.queue.size()), std::min(p.addCount, n * n));
    }
    EXPECT_EQ(random->seeds, 11) << "every new game reseeds";
}

TEST(NewGame, PaletteHoldsDistinctLooksAndOnlyThoseArePlayed) {
    for (int looks : {1, 6, 7, 16}) {
        GameBoard board = orvi::test::BoardWith(
            std::make_shared<ScriptedRandom>(std::vector<int32_t>{}, static_cast<uint32_t>(looks)));
        GameParameters p;
        p.gemTypes = looks;
        p.addCount = 30;
        GemList gems;
        ASSERT_TRUE(board.NewGame(p, gems));
        // Only the first entries of the palette, as many as there are looks, are in play. The set
        // drops duplicates, so its size shows whether they are distinct.
        const std::set<int> palette(board.palette.begin(), board.palette.begin() + looks);
        EXPECT_EQ(static_cast<int>(palette.size()), looks);
        for (int look : palette) {
            EXPECT_TRUE(look >= 0 && look < kLookCount);
        }
        // Up to 90 gems for 81 cells, so the last round meets a board that runs out of room.
        for (int round = 0; round < 3; ++round) {
            board.SpawnQueued(gems);
        }
        for (int v : board.cells) {
            // A cell holds its look plus one, which keeps 0 free to mean empty.
            EXPECT_TRUE(v == 0 || palette.count(v - 1)) << "value " << v;
        }
        for (int v : board.queue) {
            EXPECT_TRUE(palette.count(v - 1)) << "queued " << v;
        }
    }
}

// A draw of 32767 must pick the last entry, never one past the end of the list.
TEST(RandomDraws, TopValueSelectsTheLastEntry) {
    // Sixteen top draws, one for each palette entry that NewGame picks.
    auto random = std::make_shared<ScriptedRandom>(std::vector<int32_t>(16, kRandomMax));
    GameBoard board;
    board.random = random;
    GameParameters p;
    p.gemTypes = 16;
    p.addCount = 1;
    GemList gems;
    ASSERT_TRUE(board.NewGame(p, gems));
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(board.palette[k], 15 - k) << "always the last of the shrinking list";
    }
    // The first draw picks the queued look, the second the cell. The last palette entry is look 0,
    // so the queue holds the value 1.
    random->Push({kRandomMax, kRandomMax});
    board.FillQueue(true);
    EXPECT_EQ(board.queue, std::vector<int32_t>{board.palette[15] + 1});
    board.SpawnQueued(gems);
    EXPECT_EQ(gems.back().Cell(), (CellPos{8, 8})) << "the last free cell";

    EXPECT_EQ(board.RandomIndex(1), 0);
    // The draw just below the top also gives the last entry, so that entry is not left to the top
    // value alone.
    random->Push({0, 16383, 32766});
    EXPECT_EQ(board.RandomIndex(7), 0);
    EXPECT_EQ(board.RandomIndex(7), 3);
    EXPECT_EQ(board.RandomIndex(7), 6);
}

TEST(SpawnQueued, PlacesTheQueueInOrderOnRandomFreeCells) {
    auto random = std::make_shared<ScriptedRandom>();
    GameBoard board = orvi::test::BoardWith(random);
    board.queue = {3, 5, 7};
    // One draw for each gem, over 81, 80 and then 79 free cells.
    random->Push({0, kRandomMax, 16384});
    const int seeds = random->seeds;
    GemList gems;
    board.lastPoints = 8;
    board.SpawnQueued(gems);
    EXPECT_EQ(random->seeds, seeds + 1);
    EXPECT_EQ(board.lastPoints, 0);
    ASSERT_EQ(gems.size(), 3u);
    EXPECT_EQ(gems[0].Cell(), (CellPos{0, 0}));
    EXPECT_EQ(gems[1].Cell(), (CellPos{8, 8})); // 32767 * 79 / 32767 of the 80 left
    // The list keeps its order when a cell is taken. With (0, 0) gone, index 39 is the cell that
    // was at 40 = 4 * 9 + 4.
    EXPECT_EQ(gems[2].Cell(), (CellPos{4, 4})); // 16384 * 78 / 32767 = 39, after (0, 0) left
    EXPECT_EQ(gems[2].value, 7);
    for (const CGem& g : gems) {
        EXPECT_EQ(g.state, AnimState::Spawned);
        // The board gives a new gem no place on the screen; that is left to the animation.
        EXPECT_EQ(g.left, kUnplaced);
        EXPECT_EQ(board.Cell(g.Cell()), g.value);
    }
    EXPECT_EQ(board.spawned.size(), 3u);
    EXPECT_EQ(board.freeCells.size(), 78u);
    // The queue is full again, ready for the next turn.
    EXPECT_EQ(board.queue.size(), 3u);
}

TEST(SpawnQueued, FillsTheLastCellsAndDropsWhatDoesNotFit) {
    auto random = std::make_shared<ScriptedRandom>();
    GameBoard board = orvi::test::BoardWith(random);
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) {
            // Leaves only (8, 7) and (8, 8) empty, at 79 and 80 in x-major order.
            board.cells[CellIndex(x, y)] = (x * 9 + y) < 79 ? 1 : 0;
        }
    }
    // Writing to cells directly does not update the free list, so it must be rebuilt before
    // anything is spawned.
    board.RebuildFreeCells(false);
    ASSERT_EQ(board.freeCells.size(), 2u);
    board.queue = {2, 3, 4};
    const int draws = random->draws;
    GemList gems;
    board.SpawnQueued(gems);
    EXPECT_EQ(gems.size(), 2u) << "the third gem finds no cell and is dropped";
    // The count also covers refilling the queue, which draws nothing once the board is full.
    EXPECT_EQ(random->draws, draws + 2) << "no draw for a gem with nowhere to go";
    EXPECT_TRUE(board.freeCells.empty());
    EXPECT_TRUE(board.queue.empty());

    // With a full board and an empty queue, another spawn must change nothing.
    board.SpawnQueued(gems);
    EXPECT_EQ(gems.size(), 2u);
}

// After a move the vacated cell never receives a new gem in the same turn.
TEST(SpawnQueued, NeverFillsTheCellJustVacated) {
    auto random = std::make_shared<ScriptedRandom>();
    GameBoard board = orvi::test::BoardWith(random);
    board.cells[CellIndex(0, 0)] = 1;
    board.RebuildFreeCells(false);
    board.from = {0, 0};
    board.to = {0, 1};
    GemList gems = {CGem::AtCell(1, {0, 0}, AnimState::Selected)};
    ASSERT_TRUE(board.MoveGem(gems));
    // Draws of 0 take the first free cell. The vacated (0, 0) would come first in x-major order,
    // so it would be filled at once if it were in the list.
    random->Push({0, 0, 0});
    board.SpawnQueued(gems);
    // Starts at 1 because gem 0 is the one that was moved.
    for (size_t i = 1; i < gems.size(); ++i) {
        EXPECT_FALSE(gems[i].Cell() == (CellPos{0, 0}));
    }
}

TEST(ClassifyGameType, NamesThePresetsAndCallsTheRestCustom) {
    struct Case {
        int board, add, line, looks;
        bool hard;
        GameType type;
    };
    // The hard flag only tells Standard from Hard; six kinds and the large board keep their type
    // with it. The Custom rows each differ from a preset in a single value.
    const Case cases[] = {
        {9, 3, 5, 7, false, GameType::Standard}, {9, 3, 5, 7, true, GameType::Hard},
        {9, 3, 5, 6, false, GameType::SixKinds}, {9, 3, 5, 6, true, GameType::SixKinds},
        {15, 3, 5, 7, false, GameType::Large},   {15, 3, 5, 7, true, GameType::Large},
        {5, 2, 3, 7, false, GameType::Small},    {9, 3, 4, 7, false, GameType::Custom},
        {9, 2, 5, 7, false, GameType::Custom},   {15, 3, 5, 6, false, GameType::Custom},
    };
    GameBoard board;
    for (const auto& c : cases) {
        board.ClassifyGameType({.boardSize = c.board,
                                .gemTypes = c.looks,
                                .addCount = c.add,
                                .lineSize = c.line,
                                .hard = c.hard});
        EXPECT_EQ(board.gameType, c.type)
            << c.board << "/" << c.add << "/" << c.line << "/" << c.looks << "/" << c.hard;
    }
}

// Values outside the rules' limits must never reach the grid arithmetic.
TEST(NewGame, RefusesParametersOutsideTheLimits) {
    GameBoard board;
    const GameBoard before = board;
    GemList gems = {CGem{}};
    // Each set breaks one limit and leaves the other values at their defaults, so no refusal can
    // be owed to another value.
    for (GameParameters p :
         {GameParameters{.boardSize = 4}, GameParameters{.boardSize = 16},
          GameParameters{.gemTypes = 0}, GameParameters{.gemTypes = 17},
          GameParameters{.addCount = 0}, GameParameters{.lineSize = 0},
          GameParameters{.jokerStep = 0}}) {
        EXPECT_FALSE(board.NewGame(p, gems));
    }
    EXPECT_EQ(board.params.boardSize, before.params.boardSize);
    EXPECT_EQ(board.palette, before.palette);
    // An accepted NewGame empties the list, so the gem still being there shows that the refusal
    // came before any change.
    EXPECT_EQ(gems.size(), 1u);
}

// NewGame is not called here: the constructor alone must give a standard game with its queue
// filled.
TEST(GameBoard, ConstructsAsTheDefaultStandardGame) {
    GameBoard board;
    EXPECT_EQ(board.params.boardSize, 9);
    EXPECT_EQ(board.params.gemTypes, 7);
    EXPECT_EQ(board.params.addCount, 3);
    EXPECT_EQ(board.params.lineSize, 5);
    EXPECT_EQ(board.params.jokerStep, 50);
    EXPECT_FALSE(board.params.hard);
    EXPECT_EQ(board.gameType, GameType::Standard);
    EXPECT_EQ(board.lastFrom, board.lastTo);
    EXPECT_EQ(board.queue.size(), 3u);
}
