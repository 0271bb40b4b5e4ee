// Whole turns played headless: moves, lines and drops, new and restored games, the end of a
// game, taking a move back, and the game kept on disk.
#include "SavedGame.h"
#include "SessionFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace orvi;
using namespace orvi::test;

// The gems that drop at the start are the first on the board, so three gems mean one drop. The
// sound list has no BoardIn: this first slide is silent, while the slide after a change of board
// size is heard.
TEST_F(SessionTest, FreshStartSlidesTheBoardInAndDropsTheFirstGems) {
    session.StartGame();
    EXPECT_EQ(session.turn.phase, P::BoardIn);
    // An offset of -1 marks a board that has no place yet. PlaceUnshownBoard later puts it a
    // picture height below, and the slide brings it to 0.
    EXPECT_EQ(session.turn.slideOffset, -1);
    EXPECT_EQ(session.board.gameType, GameType::Standard);
    RunUntil(P::Idle);
    // The whole list is compared, so a phase that is skipped, repeated or out of order fails the
    // test even when the final board is right.
    EXPECT_EQ(phases,
              (std::vector<P>{P::BoardIn, P::Dropping, P::PreviewOut, P::PreviewIn, P::Idle}));
    EXPECT_EQ(outside.sounds, (Sounds{RecordingOutside::kStopped, Sound::GemsDrop}));
    EXPECT_EQ(GemsOnBoard(), 3);
    EXPECT_EQ(session.turn.slideOffset, 0);
    EXPECT_EQ(session.turn.preview.size(), 3u);
    EXPECT_FLOAT_EQ(session.turn.previewAlpha, 1.0f);
}

TEST_F(SessionTest, MoveWithoutALineDropsNewGemsAndRefreshesThePreview) {
    StartToIdle();
    // The braces after the rows name the gems that fall next. None of them is an 'a', which is 1
    // on the board.
    SetBoard({"a........"}, {2, 3, 4});
    Move({0, 0}, {5, 5});
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Select, Sound::Move}));
    // Checked before any further tick: the selection, the start of the move and its pause of 100
    // all happen inside the two clicks.
    EXPECT_EQ(outside.pauses, (std::vector<int>{100}));
    RunUntil(P::Idle);
    EXPECT_EQ(phases,
              (std::vector<P>{P::GemMoving, P::Dropping, P::PreviewOut, P::PreviewIn, P::Idle}));
    // The rolling ends as the new gems appear; they are heard when they land.
    EXPECT_EQ(outside.sounds,
              (Sounds{Sound::Select, Sound::Move, RecordingOutside::kStopped, Sound::GemsDrop}));
    EXPECT_EQ(session.board.Cell({5, 5}), 1);
    // One gem moved and three dropped make 4. The list of drawn gems must agree with the cells, or
    // a gem would be drawn that the board does not hold.
    EXPECT_EQ(GemsOnBoard(), 4);
    EXPECT_EQ(session.gems.size(), 4u);
    for (const CGem& g : session.gems) {
        EXPECT_EQ(g.state, AnimState::Resting);
    }
    EXPECT_EQ(session.turn.preview.size(), session.board.queue.size());
    // Cells and the queue count looks from 1 because 0 means an empty cell, while the preview
    // counts from 0. A queued 2 is therefore previewed as 1.
    EXPECT_EQ(session.turn.preview[0], session.board.queue[0] - 1);
}

// The gem from column 0 of row 5 lands in column 4 of row 0 and makes five in a row. The 'b' in
// the far corner matters: without it the board would be empty after the removal, and an empty
// board brings a drop.
TEST_F(SessionTest, MoveThatCompletesALineRemovesItWithoutASpawn) {
    StartToIdle();
    SetBoard({"aaaa.....", ".........", ".........", ".........", ".........", "a........",
              ".........", ".........", "........b"});
    Move({0, 5}, {4, 0});
    RunUntil(P::Idle);
    // No Dropping and no preview phases: a move that completes a line leaves the queue alone, so
    // the preview has nothing new to show.
    EXPECT_EQ(phases, (std::vector<P>{P::GemMoving, P::Removing, P::Idle}));
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Select, Sound::Move, Sound::LinesVanish}));
    EXPECT_EQ(session.board.score, 5);
    EXPECT_EQ(GemsOnBoard(), 1);
    EXPECT_EQ(session.gems.size(), 1u);
}

// The moved 'b' makes no line itself. The first queued gem, a 1 like the four 'a' cells, falls on
// column 0 of row 0 and completes five, which score 5 just as a line made by the player does.
TEST_F(SessionTest, SpawnThatCompletesALineIsRemovedToo) {
    StartToIdle();
    SetBoard({".aaaa....", ".........", ".........", ".........", ".........", ".........",
              ".........", ".........", "........b"},
             {1, 3, 3});
    random->Push({0, 0, 0}); // every new gem onto the first free cell
    Move({8, 8}, {8, 6});
    RunUntil(P::Idle);
    EXPECT_EQ(phases, (std::vector<P>{P::GemMoving, P::Dropping, P::Removing, P::Idle}));
    EXPECT_EQ(outside.sounds,
              (Sounds{Sound::Select, Sound::Move, RecordingOutside::kStopped, Sound::LinesVanish}))
        << "gems landing in a line are heard vanishing";
    EXPECT_EQ(session.board.score, 5);
    EXPECT_EQ(session.board.Cell({0, 0}), 0);
}

// The third row's 'a' completes the only line and nothing else is left, so Removing leads to
// Dropping instead of Idle. Otherwise the player would face a board with no gem to move.
TEST_F(SessionTest, EmptyingTheBoardBringsANewSpawnAtOnce) {
    StartToIdle();
    SetBoard({"aaaa.....", ".........", "a........"});
    Move({0, 2}, {4, 0});
    RunUntil(P::Idle);
    EXPECT_EQ(phases, (std::vector<P>{P::GemMoving, P::Removing, P::Dropping, P::PreviewOut,
                                      P::PreviewIn, P::Idle}));
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Select, Sound::Move, Sound::LinesVanish,
                                      RecordingOutside::kStopped, Sound::GemsDrop}));
    EXPECT_EQ(GemsOnBoard(), 3);
}

TEST_F(SessionTest, NewGameOnTheSameBoardFliesOffAndDrops) {
    StartToIdle();
    // A score other than zero, so that the zero expected at the end proves a reset.
    session.board.score = 30;
    session.RequestNewGame();
    EXPECT_EQ(session.turn.phase, P::FlyOut);
    RunUntil(P::Idle);
    EXPECT_EQ(phases,
              (std::vector<P>{P::FlyOut, P::Dropping, P::PreviewOut, P::PreviewIn, P::Idle}));
    EXPECT_EQ(outside.sounds,
              (Sounds{Sound::NewGame, RecordingOutside::kStopped, Sound::GemsDrop}));
    EXPECT_EQ(session.board.score, 0);
    // The board keeps its size, so its pictures still fit and no rebuild is asked for.
    EXPECT_TRUE(outside.rebuilds.empty());
}

TEST_F(SessionTest, NewBoardSizeSlidesTheOldBoardOutAndTheNewOneIn) {
    StartToIdle();
    // Fields left out take their defaults, which is why the stored parameters show 7 gem types and
    // no hard mode beside the size of 15.
    session.ApplyGameParameters({.boardSize = 15});
    EXPECT_EQ(session.board.gameType, GameType::Large) << "the type changes before the game";
    ASSERT_EQ(outside.stored.size(), 1u);
    EXPECT_EQ(outside.stored[0].boardSize, 15);
    EXPECT_EQ(outside.stored[0].gemTypes, 7);
    EXPECT_FALSE(outside.stored[0].hard);
    RunUntil(P::BoardOut);
    session.RequestNewGame(); // ignored while the board slides
    EXPECT_EQ(session.turn.phase, P::BoardOut);
    RunUntil(P::BoardIn);
    EXPECT_EQ(session.board.params.boardSize, 15);
    // The new size needs new pictures though the window has not changed, hence one forced rebuild
    // at the same width of 1920. The new board then starts 1600, a whole picture height, below its
    // place.
    ASSERT_EQ(outside.rebuilds.size(), 1u);
    EXPECT_TRUE(outside.rebuilds[0].force);
    EXPECT_EQ(outside.rebuilds[0].cx, 1920);
    EXPECT_EQ(session.turn.slideOffset, 1600);
    // The request is ignored during the slide in as well. The single FlyOut and the single NewGame
    // sound in the lists below confirm that neither request started anything.
    session.RequestNewGame();
    EXPECT_EQ(session.turn.phase, P::BoardIn);
    RunUntil(P::Idle);
    EXPECT_EQ(phases, (std::vector<P>{P::FlyOut, P::BoardOut, P::BoardIn, P::Dropping,
                                      P::PreviewOut, P::PreviewIn, P::Idle}));
    EXPECT_EQ(outside.sounds, (Sounds{Sound::NewGame, Sound::BoardOut, Sound::BoardIn,
                                      RecordingOutside::kStopped, Sound::GemsDrop}));
}

// A new game's first drop falls while the preview still shows the next gems: they must be the
// falling ones, not the abandoned game's, whether the board keeps its size or slides anew.
TEST_F(SessionTest, NewGamesFirstDropFallsAsThePreviewShows) {
    // Size 9 goes from FlyOut straight to Dropping, while 15 passes through BoardOut and BoardIn
    // first. The two paths reach the first drop differently, so both are tried.
    for (const int boardSize : {9, 15}) {
        SCOPED_TRACE(boardSize);
        StartToIdle();
        SetBoard({"a........"}, {16, 16, 16}); // three of a kind: unlike the new game's draws
        session.ApplyGameParameters({.boardSize = boardSize});
        RunUntil(P::Dropping);
        std::vector<int32_t> falling;
        for (const CGem& g : session.board.spawned) {
            // Board values count from 1 and the preview from 0, so one is taken off before they
            // are compared. A preview built from the old queue would read 15, 15, 15.
            falling.push_back(g.value - 1);
        }
        EXPECT_EQ(falling.size(), 3u);
        EXPECT_EQ(session.turn.preview, falling);
        RunUntil(P::Idle);
        EXPECT_EQ(session.turn.preview.size(), session.board.queue.size());
        EXPECT_EQ(session.turn.preview[0], session.board.queue[0] - 1) << "the next ones after";
    }
}

TEST_F(SessionTest, HardTypeStartsInHardModeWithoutPreview) {
    StartToIdle();
    session.ApplyGameParameters({.hard = true});
    RunUntil(P::Idle);
    EXPECT_EQ(session.board.gameType, GameType::Hard);
    EXPECT_TRUE(session.board.params.hard);
    EXPECT_FALSE(session.PreviewShown());
}

// Breaks if start-up parameters the rules refuse for a saved game start a game: a turn that adds
// more than a row of gems would fill the board at once, and the game would be over before it
// began.
TEST_F(SessionTest, StartParametersOutOfTheRulesStartTheStandardGame) {
    // Two ways to break the same rule: a count far beyond any row, and one just past the edge, 6
    // gems a turn on a row of 5. Both must give the default parameters and their queue of 3.
    for (const GameParameters p :
         {GameParameters{.addCount = INT32_MAX}, GameParameters{.boardSize = 5, .addCount = 6}}) {
        SCOPED_TRACE(p.addCount);
        outside.settings.parameters = p;
        GameSession fresh{outside};
        fresh.StartGame();
        EXPECT_EQ(fresh.board.params, GameParameters{});
        EXPECT_EQ(fresh.board.queue.size(), 3u);
    }
}

TEST_F(SessionTest, RestoredGameFliesInAndFadesThePreviewIn) {
    GameBoard saved;
    GemList gems;
    saved.NewGame(GameParameters{}, gems);
    saved.cells[CellIndex(3, 3)] = saved.palette[0] + 1;
    saved.cells[CellIndex(7, 2)] = saved.palette[1] + 1;
    // The cells above were written directly, which leaves the list of free cells out of date. It
    // must be rebuilt before the board is saved.
    saved.RebuildFreeCells(false);
    saved.score = 42;
    ASSERT_TRUE(SaveGame(saved, outside.savePath));

    session.StartGame();
    EXPECT_EQ(session.board.score, 42);
    EXPECT_EQ(session.turn.preview.size(), 3u) << "filled at once";
    // Two gems are the saved ones alone. The phases below hold no Dropping either: a restored game
    // goes on without spending its queue.
    EXPECT_EQ(session.gems.size(), 2u);
    RunUntil(P::FlyIn);
    EXPECT_EQ(outside.sounds, (Sounds{Sound::FlyIn}));
    EXPECT_LT(session.gems[0].left, 0) << "the left columns start far out to the left";
    RunUntil(P::PreviewIn);
    // Taken as the fade begins. A low value here and 1 at the end show that the preview really
    // fades in and does not appear at full strength.
    const float early = session.turn.previewAlpha;
    RunUntil(P::Idle);
    EXPECT_LT(early, 0.5f);
    EXPECT_FLOAT_EQ(session.turn.previewAlpha, 1.0f);
    EXPECT_EQ(phases, (std::vector<P>{P::BoardIn, P::FlyIn, P::PreviewIn, P::Idle}));
    EXPECT_FALSE(session.CanUndo()) << "no undo right after a load";
}

TEST_F(GameOverTest, FullBoardWithoutAJokerEndsTheGame) {
    FillAndMove(0, false);
    RunUntil(P::GameOver);
    // The end is decided after the drop and the fade out, in place of PreviewIn. The single entry
    // in gameOvers shows that it is reported once.
    EXPECT_EQ(phases, (std::vector<P>{P::GemMoving, P::Dropping, P::PreviewOut, P::GameOver}));
    EXPECT_EQ(outside.gameOvers, (std::vector<int32_t>{77}));
    EXPECT_TRUE(session.board.freeCells.empty());
    EXPECT_FALSE(session.CanUndo());
    session.OnRightClick();
    EXPECT_EQ(outside.sounds.back(), Sound::GemsDrop) << "a right click after the end is ignored";
}

TEST_F(GameOverTest, FullBoardWithAUsableJokerPlaysOn) {
    FillAndMove(1, true);
    RunUntil(P::Idle);
    // The same path as the lost game up to PreviewOut. There the usable joker turns the outcome
    // from GameOver to PreviewIn.
    EXPECT_EQ(phases,
              (std::vector<P>{P::GemMoving, P::Dropping, P::PreviewOut, P::PreviewIn, P::Idle}));
    EXPECT_TRUE(outside.gameOvers.empty());
    EXPECT_TRUE(session.board.CanUseJoker());
}

TEST_F(SessionTest, UndoReturnsBoardAndQueueAndIsRefusedTheSecondTime) {
    StartToIdle();
    SetBoard({"a.......b", ".........", "....c...."}, {4, 5, 6});
    // Copies, taken before the move changes the board and draws from the queue. Undo has to bring
    // back both, not the cells alone.
    const CellGrid cellsBefore = session.board.cells;
    const std::vector<int32_t> queueBefore = session.board.queue;
    Move({0, 0}, {6, 6});
    RunUntil(P::Idle);
    ASSERT_TRUE(session.CanUndo());
    outside.sounds.clear();
    outside.pauses.clear();
    phases.clear();

    session.Undo();
    EXPECT_EQ(session.turn.phase, P::UndoLift);
    RunUntil(P::Idle);
    EXPECT_EQ(phases,
              (std::vector<P>{P::UndoLift, P::UndoReturn, P::PreviewOut, P::PreviewIn, P::Idle}));
    // Undo is heard for the lift. The way back then sounds like a normal move, with the same pause
    // of 100 and the rolling stopped on arrival.
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Undo, Sound::Move, RecordingOutside::kStopped}));
    EXPECT_EQ(outside.pauses, (std::vector<int>{100}));
    EXPECT_EQ(session.board.cells, cellsBefore);
    EXPECT_EQ(session.board.queue, queueBefore) << "the same gems come again";
    EXPECT_EQ(session.gems.size(), 3u);
    for (const CellPos c : session.board.freeCells) {
        EXPECT_EQ(session.board.Cell(c), 0);
    }
    // Of 81 cells, 3 hold gems and 1 is held back, which leaves 77. The held cell is empty yet not
    // listed, so freeCells can't be read as a list of all zero cells.
    EXPECT_EQ(session.board.freeCells.size(), 81u - 3u - 1u) << "the cell just left stays shut";
    for (const CGem& g : session.gems) {
        EXPECT_EQ(g.state, AnimState::Resting);
        // PlaceGem works out the resting place on a copy, for 9 cells and scale 1. Exact equality
        // means that the returning gem ends on its place, not merely near it.
        CGem home = g;
        PlaceGem(home, 9, 1.0f);
        EXPECT_EQ(g.left, home.left);
        EXPECT_EQ(g.top, home.top);
    }

    outside.sounds.clear();
    EXPECT_FALSE(session.CanUndo());
    session.Undo();
    EXPECT_EQ(session.turn.phase, P::Idle);
    EXPECT_TRUE(outside.sounds.empty());
}

TEST_F(SessionTest, UndoIsRefusedInHardGamesAndOutsideIdle) {
    StartToIdle();
    SetBoard({"a........"});
    Move({0, 0}, {3, 3});
    session.Undo();
    EXPECT_EQ(session.turn.phase, P::GemMoving);
    RunUntil(P::Idle);
    // Just the type is changed, after a finished move that could otherwise be taken back, so the
    // refusal has to come from the type.
    session.board.gameType = GameType::Hard;
    session.Undo();
    EXPECT_EQ(session.turn.phase, P::Idle);
}

// Breaks if a turn that comes to rest is not kept on disk at once: a crash or a kill would then
// cost every move since the start.
TEST_F(SessionTest, EveryTurnThatComesToRestIsKeptAtOnce) {
    StartToIdle();
    EXPECT_EQ(outside.settledPhases, (std::vector<P>{P::Idle})) << "the entry ends in Idle";
    SetBoard({"aaaa.....", ".........", ".........", ".........", ".........", "a........",
              ".........", ".........", "........b"});
    Move({0, 5}, {4, 0});
    EXPECT_EQ(outside.settledPhases.size(), 1u) << "nothing is kept while a move is in flight";
    RunUntil(P::Idle);
    EXPECT_EQ(outside.settledPhases, (std::vector<P>{P::Idle, P::Idle}));
    // Loaded into a board of its own, so the comparison tests what is in the file and not what the
    // session holds in memory.
    GameBoard kept;
    GemList gems;
    ASSERT_TRUE(LoadGame(outside.savePath, kept, gems));
    EXPECT_EQ(kept.score, 5);
    EXPECT_EQ(kept.cells, session.board.cells);
}

// Breaks if the finished game's file goes before the end is handed on: the score would be lost
// to a kill between the two, before anyone could keep it.
TEST_F(GameOverTest, TheEndIsHandedOnBeforeTheFinishedGamesFileGoes) {
    FillAndMove(0, false);
    ASSERT_TRUE(SaveGame(session.board, outside.savePath)) << "the game before the last move";
    // Empty until the callback runs, so the check below fails both when the file was already gone
    // and when the end was not reported at all.
    std::optional<bool> stood;
    outside.onGameOver = [&] { stood = std::filesystem::exists(outside.savePath); };
    RunUntil(P::GameOver);
    EXPECT_EQ(stood, true);
    EXPECT_FALSE(std::filesystem::exists(outside.savePath)) << "and it goes right after";
}

// Breaks if a finished game stays on disk until the program ends: a kill at the name entry
// would bring the lost game back at the next start.
TEST_F(GameOverTest, AFinishedGameLeavesNoFileAtOnce) {
    FillAndMove(0, false);
    // Puts a file there by hand. Without it the last check could pass though nothing had been
    // deleted.
    ASSERT_TRUE(SaveGame(session.board, outside.savePath)) << "the game before the last move";
    RunUntil(P::GameOver);
    // The end of a game counts as coming to rest too, and is announced with its own phase. Here
    // that leaves no file, where Idle leaves a saved game.
    EXPECT_EQ(outside.settledPhases.back(), P::GameOver);
    EXPECT_FALSE(std::filesystem::exists(outside.savePath));
}
