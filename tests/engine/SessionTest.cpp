// Whole turns played headless: phases, sounds and board state as a player lives through them.
#include "BoardText.h"
#include "ClockOnlyOutside.h"
#include "GameSession.h"
#include "GemGeometry.h"
#include "KeyCursor.h"
#include "RecordingOutside.h"
#include "SavedGame.h"
#include "ScriptedRandom.h"
#include "TempFolder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using namespace orvi;
using namespace orvi::test;
using P = TurnPhase;

namespace {

// Plays a GameSession from its entry to later turns on a clock the tests advance by hand, then
// compares the recorded phases, sounds and pauses with the board it left. A typical test calls
// StartToIdle, lays out a position with SetBoard, acts through Click, Hover or Move, and lets
// RunUntil tick the session on. That order matters, because StartToIdle clears the records and
// SetBoard replaces the position the entry produced. The phase list grows in TickOnce, while
// sounds and pauses reach the RecordingOutside as soon as the session asks for them. Random draws
// come from a ScriptedRandom shared with the board, so a test can fix where gems fall.
class SessionTest : public ::testing::Test {
protected:
    // The link from outside back to the session can be made here at the earliest, since outside is
    // constructed before the session that takes it by reference. Client and picture share one size
    // at scale 1, so pixel results in the tests need no further scaling.
    void SetUp() override {
        outside.savePath = folder_.File("Orvi.sav");
        outside.session = &session;
        session.board.random = random;
        session.layout.clientWidth = 1920;
        session.layout.clientHeight = 1600;
        session.layout.viewScale = 1.0f;
        session.layout.pictureWidth = 1920;
        session.layout.pictureHeight = 1600;
    }

    // The clock moves before Tick, so the session sees the full step. The phase is sampled once
    // after the tick: one that begins and ends inside a single Tick leaves no entry in the list.
    void TickOnce(int ms = 16) {
        outside.now += ms;
        session.Tick();
        // Repeats in a row collapse, so a phase lasting fifty ticks gives one entry, while coming
        // back to it after another phase gives a second.
        if (phases.empty() || phases.back() != session.turn.phase) {
            phases.push_back(session.turn.phase);
        }
    }

    // Returns without ticking if the phase is already current, so two visits to one phase need a
    // tick or another phase between them. The default limit is 3000 ticks of 16 ms, 48 seconds of
    // game time, which turns a stuck phase into a failure instead of an endless loop.
    void RunUntil(P phase, int maxTicks = 3000) {
        for (int i = 0; i < maxTicks && session.turn.phase != phase; ++i) {
            TickOnce();
        }
        // A failed ASSERT leaves this helper and not the test that called it, so the caller's
        // later checks still run and may fail as a consequence.
        ASSERT_EQ(session.turn.phase, phase);
    }

    // Starts a fresh game and plays its entry until the board waits for the player.
    void StartToIdle() {
        session.StartGame();
        RunUntil(P::Idle);
        // The entry's own records go, so tests list just what follows. The settled phases stay:
        // the test of keeping turns on disk counts the entry's Idle among them.
        phases.clear();
        outside.sounds.clear();
        outside.pauses.clear();
    }

    // Lays out a board from text ('a' is the first look in play), with the looks in order.
    void SetBoard(const std::vector<std::string>& rows, std::vector<int32_t> queue = {1, 2, 3}) {
        // With look i at palette place i, the letters have fixed cell values: 'a' is stored as 1,
        // 'b' as 2 and 'c' as 3, while 0 stays the empty cell. The checks on single cells rely on
        // this.
        for (int i = 0; i < kLookCount; ++i) {
            session.board.palette[i] = i;
        }
        LayOutSession(session, rows, std::move(queue));
    }

    // The client point at the middle of the gem picture of a cell.
    PixelPoint Centre(CellPos c) const {
        // A throwaway gem goes through PlaceGem with the session's current board size and scale,
        // so the point follows the layout instead of repeating its geometry. PlaceGem gives a
        // position inside the picture; the picture's origin turns it into client coordinates.
        CGem g = CGem::AtCell(0, c, AnimState::Resting);
        PlaceGem(g, session.board.params.boardSize, session.layout.viewScale);
        const PixelPoint o = session.layout.PictureOrigin();
        return {o.x + g.left + g.size / 2, o.y + g.top + g.size / 2};
    }

    void Click(CellPos c) {
        const PixelPoint p = Centre(c);
        session.OnLeftClick(p.x, p.y);
    }

    void Hover(CellPos c) {
        const PixelPoint p = Centre(c);
        session.OnPointerMove(p.x, p.y);
    }

    // Needs a gem at the first cell and a reachable free cell as the second. Both clicks change
    // the phase at once, before any tick, so the list is seeded by hand with GemMoving, which also
    // drops whatever was recorded before the move.
    void Move(CellPos from, CellPos to) {
        Click(from);
        ASSERT_EQ(session.turn.phase, P::AwaitTarget);
        Click(to);
        ASSERT_EQ(session.turn.phase, P::GemMoving);
        phases = {P::GemMoving};
    }

    // Counts cells in the board's model. The drawn records in session.gems are a separate list,
    // which is why some tests compare both numbers.
    int GemsOnBoard() const {
        int n = 0;
        for (const int v : session.board.cells) {
            n += v != 0;
        }
        return n;
    }

    // Shared with the board in SetUp, so draws pushed later by a test reach the generator the
    // board already holds.
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    // Must stay declared above the session: members are built in this order and destroyed in
    // reverse, so the reference held by the session outlives it.
    RecordingOutside outside;
    GameSession session{outside};
    std::vector<P> phases;

private:
    TempFolder folder_{"session"};
};

using Sounds = std::vector<Sound>;

} // namespace

TEST_F(SessionTest, FreshStartSlidesTheBoardInAndDropsTheFirstGems) {
    session.StartGame();
    EXPECT_EQ(session.turn.phase, P::BoardIn);
    EXPECT_EQ(session.turn.slideOffset, -1);
    EXPECT_EQ(session.board.gameType, GameType::Standard);
    RunUntil(P::Idle);
    EXPECT_EQ(phases,
              (std::vector<P>{P::BoardIn, P::Dropping, P::PreviewOut, P::PreviewIn, P::Idle}));
    // The slide of the first board is silent; the sound for a board coming in is expected when the
    // board size changes.
    EXPECT_EQ(outside.sounds, (Sounds{Sound::GemsDrop}));
    EXPECT_EQ(GemsOnBoard(), 3);
    EXPECT_EQ(session.turn.slideOffset, 0);
    EXPECT_EQ(session.turn.preview.size(), 3u);
    EXPECT_FLOAT_EQ(session.turn.previewAlpha, 1.0f);
}

// One moved gem and three dropped ones leave four, both in the cells and among the drawn records.
// The unequal queue {2, 3, 4} keeps the drop itself from being three of a kind.
TEST_F(SessionTest, MoveWithoutALineDropsNewGemsAndRefreshesThePreview) {
    StartToIdle();
    SetBoard({"a........"}, {2, 3, 4});
    Move({0, 0}, {5, 5});
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Select, Sound::Move}));
    // The pause is checked before the first tick, which shows that the clicks themselves ask for
    // it and no animation step does.
    EXPECT_EQ(outside.pauses, (std::vector<int>{100}));
    RunUntil(P::Idle);
    EXPECT_EQ(phases,
              (std::vector<P>{P::GemMoving, P::Dropping, P::PreviewOut, P::PreviewIn, P::Idle}));
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Select, Sound::Move, Sound::GemsDrop}));
    EXPECT_EQ(session.board.Cell({5, 5}), 1);
    EXPECT_EQ(GemsOnBoard(), 4);
    EXPECT_EQ(session.gems.size(), 4u);
    for (const CGem& g : session.gems) {
        EXPECT_EQ(g.state, AnimState::Resting);
    }
    EXPECT_EQ(session.turn.preview.size(), session.board.queue.size());
    // The queue holds cell values counted from 1 and the preview holds looks counted from 0, so a
    // queued 3 is shown as look 2.
    EXPECT_EQ(session.turn.preview[0], session.board.queue[0] - 1);
}

TEST_F(SessionTest, MoveThatCompletesALineRemovesItWithoutASpawn) {
    StartToIdle();
    // The gem from (0, 5) lands on (4, 0) beside four of its kind at x 0 to 3, making five. The
    // 'b' in the corner matters: without it the board would be empty after the removal and a spawn
    // would follow.
    SetBoard({"aaaa.....", ".........", ".........", ".........", ".........", "a........",
              ".........", ".........", "........b"});
    Move({0, 5}, {4, 0});
    RunUntil(P::Idle);
    EXPECT_EQ(phases, (std::vector<P>{P::GemMoving, P::Removing, P::Idle}));
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Select, Sound::Move, Sound::LinesVanish}));
    EXPECT_EQ(session.board.score, 5);
    EXPECT_EQ(GemsOnBoard(), 1);
    EXPECT_EQ(session.gems.size(), 1u);
}

TEST_F(SessionTest, SpawnThatCompletesALineIsRemovedToo) {
    StartToIdle();
    // The first queued value is 1, an 'a', and it falls on (0, 0), left of the four at x 1 to 4.
    // The moved 'b' completes nothing, so the score of 5 can come from the spawn alone.
    SetBoard({".aaaa....", ".........", ".........", ".........", ".........", ".........",
              ".........", ".........", "........b"},
             {1, 3, 3});
    random->Push({0, 0, 0}); // every new gem onto the first free cell
    Move({8, 8}, {8, 6});
    RunUntil(P::Idle);
    // The preview phases do not appear: when a drop completes a line, the turn goes from Removing
    // straight to Idle.
    EXPECT_EQ(phases, (std::vector<P>{P::GemMoving, P::Dropping, P::Removing, P::Idle}));
    EXPECT_EQ(outside.sounds,
              (Sounds{Sound::Select, Sound::Move, Sound::GemsDrop, Sound::LinesVanish}));
    EXPECT_EQ(session.board.score, 5);
    EXPECT_EQ(session.board.Cell({0, 0}), 0);
}

TEST_F(SessionTest, EmptyingTheBoardBringsANewSpawnAtOnce) {
    StartToIdle();
    // The five gems are all there is, so completing the row leaves nothing on the board. The three
    // counted at the end are therefore all newly dropped.
    SetBoard({"aaaa.....", ".........", "a........"});
    Move({0, 2}, {4, 0});
    RunUntil(P::Idle);
    EXPECT_EQ(phases, (std::vector<P>{P::GemMoving, P::Removing, P::Dropping, P::PreviewOut,
                                      P::PreviewIn, P::Idle}));
    EXPECT_EQ(outside.sounds,
              (Sounds{Sound::Select, Sound::Move, Sound::LinesVanish, Sound::GemsDrop}));
    EXPECT_EQ(GemsOnBoard(), 3);
}

// A score of 30 is set beforehand so that the final 0 proves a reset. The board keeps its size, so
// no picture rebuild is asked for and the slide phases are skipped.
TEST_F(SessionTest, NewGameOnTheSameBoardFliesOffAndDrops) {
    StartToIdle();
    session.board.score = 30;
    session.RequestNewGame();
    EXPECT_EQ(session.turn.phase, P::FlyOut);
    RunUntil(P::Idle);
    EXPECT_EQ(phases,
              (std::vector<P>{P::FlyOut, P::Dropping, P::PreviewOut, P::PreviewIn, P::Idle}));
    EXPECT_EQ(outside.sounds, (Sounds{Sound::NewGame, Sound::GemsDrop}));
    EXPECT_EQ(session.board.score, 0);
    EXPECT_TRUE(outside.rebuilds.empty());
}

TEST_F(SessionTest, NewBoardSizeSlidesTheOldBoardOutAndTheNewOneIn) {
    StartToIdle();
    // Applying the parameters starts the new game by itself; no separate request is made. The game
    // type and the stored settings change at once, while the board in play keeps its size until
    // the old one has slid out.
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
    ASSERT_EQ(outside.rebuilds.size(), 1u);
    EXPECT_TRUE(outside.rebuilds[0].force);
    EXPECT_EQ(outside.rebuilds[0].cx, 1920);
    // At the moment the new board begins to slide in, its offset is 1600, the full client height
    // from SetUp.
    EXPECT_EQ(session.turn.slideOffset, 1600);
    // Asked again during the second slide: a request that got through would restart with FlyOut
    // and show up in the phase list below.
    session.RequestNewGame();
    EXPECT_EQ(session.turn.phase, P::BoardIn);
    RunUntil(P::Idle);
    EXPECT_EQ(phases, (std::vector<P>{P::FlyOut, P::BoardOut, P::BoardIn, P::Dropping,
                                      P::PreviewOut, P::PreviewIn, P::Idle}));
    EXPECT_EQ(outside.sounds,
              (Sounds{Sound::NewGame, Sound::BoardOut, Sound::BoardIn, Sound::GemsDrop}));
}

// A new game's first drop falls while the preview still shows the next gems: they must be the
// falling ones, not the abandoned game's, whether the board keeps its size or slides anew.
TEST_F(SessionTest, NewGamesFirstDropFallsAsThePreviewShows) {
    for (const int boardSize : {9, 15}) {
        SCOPED_TRACE(boardSize);
        StartToIdle();
        // Left over from the old game, the preview would read {15, 15, 15}, each queued 16 less
        // one.
        SetBoard({"a........"}, {16, 16, 16}); // three of a kind: unlike the new game's draws
        session.ApplyGameParameters({.boardSize = boardSize});
        // The spawned gems are read just as the drop begins, while the preview has not yet faded
        // out to be refilled from the queue.
        RunUntil(P::Dropping);
        std::vector<int32_t> falling;
        for (const CGem& g : session.board.spawned) {
            falling.push_back(g.value - 1);
        }
        EXPECT_EQ(falling.size(), 3u);
        EXPECT_EQ(session.turn.preview, falling);
        RunUntil(P::Idle);
        EXPECT_EQ(session.turn.preview.size(), session.board.queue.size());
        EXPECT_EQ(session.turn.preview[0], session.board.queue[0] - 1) << "the next ones after";
    }
}

// Hardness is held twice, as the game type and as a flag in the board's parameters, and both must
// follow the request once the new game has started.
TEST_F(SessionTest, HardTypeStartsInHardModeWithoutPreview) {
    StartToIdle();
    session.ApplyGameParameters({.hard = true});
    RunUntil(P::Idle);
    EXPECT_EQ(session.board.gameType, GameType::Hard);
    EXPECT_TRUE(session.board.params.hard);
    EXPECT_FALSE(session.PreviewShown());
}

TEST_F(SessionTest, RestoredGameFliesInAndFadesThePreviewIn) {
    GameBoard saved;
    GemList gems;
    saved.NewGame(GameParameters{}, gems);
    // Cells hold a palette entry plus one, as 0 means empty. They are written directly here, so
    // the list of free cells has to be rebuilt before the board is saved.
    saved.cells[CellIndex(3, 3)] = saved.palette[0] + 1;
    saved.cells[CellIndex(7, 2)] = saved.palette[1] + 1;
    saved.RebuildFreeCells(false);
    saved.score = 42;
    ASSERT_TRUE(SaveGame(saved, outside.savePath));

    session.StartGame();
    EXPECT_EQ(session.board.score, 42);
    EXPECT_EQ(session.turn.preview.size(), 3u) << "filled at once";
    EXPECT_EQ(session.gems.size(), 2u);
    RunUntil(P::FlyIn);
    EXPECT_EQ(outside.sounds, (Sounds{Sound::FlyIn}));
    EXPECT_LT(session.gems[0].left, 0) << "the left columns start far out to the left";
    RunUntil(P::PreviewIn);
    // RunUntil stops on the tick that enters PreviewIn, so this is the opacity at the start of the
    // fade. Under a half here and 1 at Idle together show that the preview fades in and does not
    // just appear.
    const float early = session.turn.previewAlpha;
    RunUntil(P::Idle);
    EXPECT_LT(early, 0.5f);
    EXPECT_FLOAT_EQ(session.turn.previewAlpha, 1.0f);
    // FlyIn takes the place of the drop, and there is no PreviewOut since no older preview has to
    // leave.
    EXPECT_EQ(phases, (std::vector<P>{P::BoardIn, P::FlyIn, P::PreviewIn, P::Idle}));
    EXPECT_FALSE(session.CanUndo()) << "no undo right after a load";
}

// Adds a nearly full striped board on which a single move and its three drops take the last free
// cells. Whether the game then ends depends on the jokers and on whether one could complete a
// line.
class GameOverTest : public SessionTest {
protected:
    void FillAndMove(int jokers, bool fourInARow) {
        StartToIdle();
        std::vector<std::string> rows = StripedRows();
        // Row 7 of the stripes starts a, b, c, d, e. With its first four cells turned into 'g',
        // recolouring the 'e' at (4, 7) would give five in a row, so a joker has a use.
        if (fourInARow) {
            rows[7].replace(0, 4, "gggg");
        }
        std::vector<std::string> text;
        for (const auto& r : rows) {
            text.push_back(r.c_str());
        }
        // The stripe pattern steps by 1 along a row, 2 down a column and 3 or 1 along the
        // diagonals, modulo 7, so touching cells differ and no line forms. The queued values come
        // out as 2, 6 and 4, exactly what the pattern wants at (1, 0), (4, 4) and (8, 8).
        auto value = [&](int x, int y) { return 1 + (x + 2 * y) % 7; };
        SetBoard(text, {value(1, 0), value(4, 4), value(8, 8)});
        session.board.jokers = jokers;
        session.board.score = 77;
        // Each draw takes the first cell still free, so the three queued gems fall in the order of
        // their cells and complete the pattern without making a line.
        random->Push({0, 0, 0});
        Move({1, 0}, {0, 0});
    }
};

TEST_F(GameOverTest, FullBoardWithoutAJokerEndsTheGame) {
    FillAndMove(0, false);
    RunUntil(P::GameOver);
    // The end is decided after the old preview has faded out: GameOver stands where PreviewIn
    // would otherwise follow. The reported 77 is the score set before the move, so the last drop
    // scored nothing.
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
    EXPECT_EQ(phases,
              (std::vector<P>{P::GemMoving, P::Dropping, P::PreviewOut, P::PreviewIn, P::Idle}));
    // The board is as full as in the test above; a joker in hand with a line to complete is what
    // keeps the game going.
    EXPECT_TRUE(outside.gameOvers.empty());
    EXPECT_TRUE(session.board.CanUseJoker());
}

TEST_F(SessionTest, UndoReturnsBoardAndQueueAndIsRefusedTheSecondTime) {
    StartToIdle();
    SetBoard({"a.......b", ".........", "....c...."}, {4, 5, 6});
    // Copies taken before the move, since the move and its drop change both the cells and the
    // queue.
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
    // The travel back uses the ordinary move sound but is also stopped at its end, which the
    // recorder notes as an entry in the same list.
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Undo, Sound::Move, RecordingOutside::kStopped}));
    EXPECT_EQ(outside.pauses, (std::vector<int>{100}));
    EXPECT_EQ(session.board.cells, cellsBefore);
    EXPECT_EQ(session.board.queue, queueBefore) << "the same gems come again";
    EXPECT_EQ(session.gems.size(), 3u);
    // The loop catches an occupied cell listed as free; the count below catches a free cell left
    // out. Together they pin the list to 81 - 3 - 1 = 77 cells.
    for (const CellPos c : session.board.freeCells) {
        EXPECT_EQ(session.board.Cell(c), 0);
    }
    EXPECT_EQ(session.board.freeCells.size(), 81u - 3u - 1u) << "the cell just left stays shut";
    for (const CGem& g : session.gems) {
        EXPECT_EQ(g.state, AnimState::Resting);
        // A copy placed afresh gives the exact resting position, so a gem that stopped a few
        // pixels short on its way home would fail here even though its cell is right.
        CGem home = g;
        PlaceGem(home, 9, 1.0f);
        EXPECT_EQ(g.left, home.left);
        EXPECT_EQ(g.top, home.top);
    }

    outside.sounds.clear();
    EXPECT_FALSE(session.CanUndo());
    // The refusal is complete: no phase change and no sound, not even the one for refused clicks.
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
    // The type is switched by hand after a finished turn, so it is the hard type, and not a lack
    // of anything to take back, that is put to the test.
    session.board.gameType = GameType::Hard;
    session.Undo();
    EXPECT_EQ(session.turn.phase, P::Idle);
}

TEST_F(SessionTest, WithHintsOffThePreviewPhasesLastOneTickEach) {
    outside.settings.hintsOn = false;
    StartToIdle();
    SetBoard({"a........"});
    // Half opacity serves as a marker: had either preview phase faded anything, the value would no
    // longer be exactly 0.5 at the end.
    session.turn.previewAlpha = 0.5f;
    Move({0, 0}, {3, 3});
    RunUntil(P::PreviewOut);
    TickOnce();
    EXPECT_EQ(session.turn.phase, P::PreviewIn);
    TickOnce();
    EXPECT_EQ(session.turn.phase, P::Idle);
    EXPECT_FLOAT_EQ(session.turn.previewAlpha, 0.5f);
}

TEST_F(SessionTest, TransparentPreviewEndsTheFadeOutInItsFirstTick) {
    StartToIdle();
    SetBoard({"a........"});
    Move({0, 0}, {3, 3});
    RunUntil(P::PreviewOut);
    // With nothing visible left to fade, the phase must end on the next tick instead of running
    // for its usual time.
    session.turn.previewAlpha = 0;
    TickOnce();
    EXPECT_EQ(session.turn.phase, P::PreviewIn);
}

TEST_F(SessionTest, FirstTickOfAPhaseAdvancesOneMillisecond) {
    StartToIdle();
    SetBoard({"a........"});
    Click({0, 0});
    ASSERT_EQ(session.turn.phase, P::AwaitTarget);
    // A phase's first tick counts as 1 ms whatever the clock says, so the 700 ms gap gives 0.001
    // s. The next tick adds its real 20 ms, making 0.021 s. A long wait before a phase thus cannot
    // skip its start.
    TickOnce(700);
    EXPECT_FLOAT_EQ(session.turn.elapsed, 0.001f);
    TickOnce(20);
    EXPECT_NEAR(session.turn.elapsed, 0.021f, 1e-6);
}

TEST_F(SessionTest, TimerTicksAtMostEveryFifteenMilliseconds) {
    StartToIdle();
    EXPECT_FALSE(session.OnTimer()) << "the first call only notes the clock";
    // The refused call at 14 ms does not restart the wait: one more millisecond makes 15 and the
    // tick is allowed. Only 5 ms after that, the next call is refused again.
    outside.now += 14;
    EXPECT_FALSE(session.OnTimer());
    outside.now += 1;
    EXPECT_TRUE(session.OnTimer());
    outside.now += 5;
    EXPECT_FALSE(session.OnTimer());
}

// --- the tick's sleep while a selection bounces ---

namespace {

// One drawn height of a bouncing selection as the player first sees it: in which swing of the
// bounce, and how long after that swing began (the selection, or the last turn).
struct SeenHeight {
    // The number of turns seen before this height appeared, so 0 is the swing that starts with the
    // selection.
    size_t swing = 0;
    int64_t ms = 0;
    int height = 0;
};

// What the player sees of a bouncing selection: its heights, the times it turns, the ticks.
struct BounceFilm {
    // Holds the starting height and then an entry for each change of the drawn height, not for
    // each tick. That lets films with different tick rates be compared entry by entry.
    std::vector<SeenHeight> heights;
    // Milliseconds from the selection to each change of direction.
    std::vector<int64_t> turns;
    int ticks = 0;
};

// Selects a lone gem of a 9 x 9 board at a view scale and drives the timer for `spanMs`:
// every floor, or only when the session says the next tick is due.
BounceFilm FilmBounce(float viewScale, int row, bool onlyWhenDue, int64_t spanMs) {
    ClockOnlyOutside outside;
    GameSession session(outside);
    for (int i = 0; i < kLookCount; ++i) {
        session.board.palette[i] = i;
    }
    session.layout.viewScale = viewScale;
    const CellPos cell{4, row};
    LayOutSession(session, RowsWith(9, cell, 'a'));
    // The first timer call just notes the clock and does not tick. Without it the first step of
    // the loop would be refused and reported as a failure.
    session.OnTimer(); // notes the timer's clock
    session.ActivateCell(cell);
    BounceFilm film;
    if (session.turn.phase != P::AwaitTarget) {
        ADD_FAILURE() << "the gem was not selected";
        return film;
    }
    const int extent = RowGemSize(9, row, viewScale);
    // This reference is held through the whole loop, which relies on a bouncing selection leaving
    // the gem list itself unchanged.
    const CGem& gem = *FirstInState(session.gems, AnimState::Selected);
    const int64_t start = outside.now;
    int64_t swingStart = 0;
    // The starting height is an entry of its own, so the comparison with the last entry in the
    // loop always has one to read.
    film.heights.push_back({0, 0, BouncedHeight(gem.scale, extent)});
    uint8_t rising = session.turn.bounceUp;
    while (outside.now - start < spanMs) {
        // At least one millisecond passes even if a tick is reported as due now, so the clock
        // cannot stand still in this loop.
        outside.now +=
            onlyWhenDue ? std::max<int64_t>(1, session.MsUntilTickDue(outside.now)) : kTickFloorMs;
        if (!session.OnTimer()) {
            ADD_FAILURE() << "a tick came before the floor allowed it";
            return film;
        }
        ++film.ticks;
        const int64_t t = outside.now - start;
        const int height = BouncedHeight(gem.scale, extent);
        // Compared before the turn is looked at, so a height that appears on the turning tick
        // still belongs to the swing that is ending.
        if (height != film.heights.back().height) {
            film.heights.push_back({film.turns.size(), t - swingStart, height});
        }
        if (session.turn.bounceUp != rising) {
            rising = session.turn.bounceUp;
            film.turns.push_back(t);
            swingStart = t;
        }
    }
    return film;
}

// The drawn size of a gem depends on its row as well as on the scale, so the moments at which its
// height changes by a pixel differ from view to view.
struct BounceView {
    float viewScale;
    int row;
};

} // namespace

// Sleeping between the changes of a bouncing selection must not change what is seen: the
// same heights, none later in its swing than ticking at the floor shows it, the same rhythm.
TEST(BounceSleep, TheTickSleepsOnlyBetweenChangesOfTheBounce) {
    constexpr int64_t kSpanMs = 5000;
    // Ticking at the floor loses up to a floor at each turn: its film runs on far enough to
    // show every change the sleeping tick shows.
    constexpr int64_t kLagMs = 250;
    // The two drives sum different steps in floats: a change that falls exactly on a whole
    // millisecond may show a millisecond apart.
    constexpr int64_t kSumNoiseMs = 1;
    const BounceView views[] = {{0.5625f, 0}, {0.5625f, 8}, {1.0f, 4},
                                {1.35f, 0},   {1.35f, 8},   {2.4f, 0}};
    for (const BounceView& v : views) {
        SCOPED_TRACE(testing::Message() << "scale " << v.viewScale << ", row " << v.row);
        // The film at the floor covers 5250 ms against 5000 ms for the sleeping one. The extra
        // time keeps its list at least as long, which the check of the sizes confirms before
        // entries are paired by index.
        const BounceFilm floor = FilmBounce(v.viewScale, v.row, false, kSpanMs + kLagMs);
        const BounceFilm due = FilmBounce(v.viewScale, v.row, true, kSpanMs);
        ASSERT_LE(due.heights.size(), floor.heights.size());
        for (size_t i = 0; i < due.heights.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "change " << i);
            EXPECT_EQ(due.heights[i].height, floor.heights[i].height);
            EXPECT_EQ(due.heights[i].swing, floor.heights[i].swing);
            // The limit is one-sided: the sleeping drive may show a change sooner, as it can wake
            // on the very millisecond, whereas ticking at the floor meets it at the next multiple.
            EXPECT_LE(due.heights[i].ms, floor.heights[i].ms + kSumNoiseMs);
        }
        ASSERT_GE(due.turns.size(), 5u);
        EXPECT_NEAR(due.turns[0], floor.turns[0], kTickFloorMs);
        // Gaps between turns are measured rather than the times themselves, so a small delay at
        // one turn does not add up over the later ones.
        for (size_t i = 1; i < due.turns.size(); ++i) {
            EXPECT_NEAR(due.turns[i] - due.turns[i - 1], 1000, kTickFloorMs) << "turn " << i;
        }
        // Printed for information and not checked: 150 ticks in the 5000 ms, for example, would
        // show as 30.0 ticks/s.
        std::printf("[ bounce   ] scale %.4g row %d: %.1f ticks/s\n", v.viewScale, v.row,
                    due.ticks * 1000.0 / kSpanMs);
    }
}

// Only a bounce with nothing else moving may sleep past the floor: its first step (1 ms
// whatever its wait), a swaying joker hint and a travelling gem keep the plain floor.
TEST_F(SessionTest, OnlyAPlainBounceSleepsPastTheFloor) {
    StartToIdle();
    session.OnTimer(); // notes the timer's clock
    // Equal waits mean that the session asks for no sleep beyond the shortest time allowed between
    // ticks.
    const auto dueAtFloor = [this] {
        return session.MsUntilTickDue(outside.now) == session.MsUntilTickAllowed(outside.now);
    };
    const auto tickAtFloor = [this] {
        outside.now += kTickFloorMs;
        ASSERT_TRUE(session.OnTimer());
    };
    SetBoard({"a........"});
    Click({0, 0});
    ASSERT_EQ(session.turn.phase, P::AwaitTarget);
    EXPECT_TRUE(dueAtFloor()) << "the first tick of the bounce";
    tickAtFloor();
    EXPECT_FALSE(dueAtFloor()) << "a bounce alone sleeps";

    Click({3, 3});
    ASSERT_EQ(session.turn.phase, P::GemMoving);
    tickAtFloor();
    EXPECT_TRUE(dueAtFloor()) << "a gem on its way";
    RunUntil(P::Idle);

    // A full board where a joker completes the far row: the hint sways.
    std::vector<std::string> rows = StripedRows();
    // Four 'a' and then an 'e' at (4, 0): a joker there completes five. The next two lines fill
    // the remaining holes of the stripes with the letters the pattern has there, 'f' for 6 and 'd'
    // for 4.
    rows[0] = "aaaaefgab";
    rows[4][4] = 'f';
    rows[8][8] = 'd';
    SetBoard(rows, {});
    session.board.jokers = 1;
    // The selected gem lies away from the row the joker would complete, so the plain bounce and
    // the swaying hint run at the same time.
    Click({8, 8});
    ASSERT_EQ(session.turn.phase, P::AwaitTarget);
    ASSERT_TRUE(session.JokerHintShowing());
    tickAtFloor();
    EXPECT_TRUE(dueAtFloor()) << "the joker hint sways";
}

// --- pointer input ---

TEST_F(SessionTest, ClickingGemsSelectsAndReselects) {
    StartToIdle();
    SetBoard({"a...b...."});
    Click({0, 0});
    EXPECT_EQ(session.turn.phase, P::AwaitTarget);
    EXPECT_EQ(session.board.from, (CellPos{0, 0}));
    EXPECT_EQ(session.turn.bounceUp, 0);
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Select}));
    TickOnce();
    // The tick before this one counted as a single millisecond, so a second, longer one is needed
    // before the shrinking shows in the scale.
    TickOnce(200);
    CGem* first = &session.gems[0];
    ASSERT_EQ(first->state, AnimState::Selected);
    EXPECT_LT(first->scale, 1.0f) << "the bounce shrinks first";

    Click({4, 0});
    EXPECT_EQ(session.board.from, (CellPos{4, 0}));
    for (const CGem& g : session.gems) {
        if (g.Cell() == CellPos{0, 0}) {
            EXPECT_EQ(g.state, AnimState::Resting);
            // The gem was caught in mid-bounce; giving up the selection has to restore its full
            // size exactly, or it would stay drawn too small.
            EXPECT_EQ(g.scale, 1.0f);
        } else {
            EXPECT_EQ(g.state, AnimState::Selected);
        }
    }
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Select, Sound::Select}));
}

TEST_F(SessionTest, ClicksThatCannotMoveAreSilentOrRefused) {
    StartToIdle();
    // The diagonal neighbour (1, 1) is free, so the refusal further down also shows that a gem
    // cannot slip diagonally between two others.
    SetBoard({".b.......", "b........", "........c"});
    Click({5, 5});
    EXPECT_EQ(session.turn.phase, P::Idle);
    EXPECT_TRUE(outside.sounds.empty()) << "a free cell with nothing selected is silent";

    Click({8, 2});
    ASSERT_EQ(session.turn.phase, P::AwaitTarget);
    outside.sounds.clear();
    Click({0, 0}); // walled in by (1, 0), (0, 1) and the edges
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Refuse}));
    EXPECT_EQ(session.turn.phase, P::AwaitTarget);
    EXPECT_EQ(session.board.from, (CellPos{8, 2}));
    EXPECT_EQ(session.board.Cell({8, 2}), 3) << "the gem stays where it was";
}

TEST_F(SessionTest, ClicksDuringAnimationsOnlyRefreshTheHover) {
    StartToIdle();
    SetBoard({"a...b...."});
    Move({0, 0}, {3, 3});
    const auto soundsBefore = outside.sounds;
    Click({4, 0});
    EXPECT_EQ(session.turn.phase, P::GemMoving);
    EXPECT_EQ(outside.sounds, soundsBefore);
    // The click over the resting 'b' lights that gem and does nothing more: the travelling gem
    // goes on and no sound is added.
    const auto hovered = std::count_if(session.gems.begin(), session.gems.end(),
                                       [](const CGem& g) { return g.state == AnimState::Hovered; });
    EXPECT_EQ(hovered, 1);
}

TEST_F(SessionTest, HoverMarksOneGemOrNamesTheCellUnderThePointer) {
    StartToIdle();
    SetBoard({"a........"});
    Hover({0, 0});
    EXPECT_EQ(session.gems[0].state, AnimState::Hovered);
    // A coordinate pair of -1 means that no free cell is named. Over a gem the gem's own state
    // carries the highlight, so the two are not set together.
    EXPECT_EQ(session.layout.hoverCell, (CellPos{-1, -1}));
    Hover({2, 2});
    EXPECT_EQ(session.gems[0].state, AnimState::Resting);
    EXPECT_EQ(session.layout.hoverCell, (CellPos{2, 2}));
    session.OnPointerMove(-50, -50);
    EXPECT_EQ(session.layout.hoverCell, (CellPos{-1, -1}));
}

TEST_F(SessionTest, JokerRecoloursTheHoveredGemIntoALine) {
    StartToIdle();
    // Recolouring the 'b' at (4, 0) makes five 'a' at x 0 to 4. The 'c' stays behind so that the
    // removal does not empty the board and set off a new spawn.
    SetBoard({"aaaab....", ".........", "........c"});
    session.board.jokers = 1;
    Hover({4, 0});
    session.OnRightClick();
    EXPECT_EQ(session.turn.phase, P::Removing);
    EXPECT_EQ(session.board.jokers, 0);
    EXPECT_EQ(session.board.score, 5);
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Joker}));
    // A joker's line is no move: no gems drop afterwards, so the preview stays fully visible.
    EXPECT_FLOAT_EQ(session.turn.previewAlpha, 1.0f);
    RunUntil(P::Idle);
    EXPECT_EQ(GemsOnBoard(), 1);

    // No joker left: refused.
    SetBoard({"aaaab....", ".........", "........c"});
    outside.sounds.clear();
    Hover({4, 0});
    session.OnRightClick();
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Refuse}));
    EXPECT_EQ(session.turn.phase, P::Idle);

    // Hard games have no jokers at all: silence.
    session.board.jokers = 3;
    session.board.gameType = GameType::Hard;
    outside.sounds.clear();
    session.OnRightClick();
    EXPECT_TRUE(outside.sounds.empty());
}

TEST_F(SessionTest, SoundsOffPlaysNothingButStillPausesTheMove) {
    outside.settings.soundOn = false;
    StartToIdle();
    SetBoard({"a........"});
    Move({0, 0}, {3, 3});
    RunUntil(P::Idle);
    EXPECT_TRUE(outside.sounds.empty());
    // The pause belongs to the move and not to its sound, so the rhythm of a turn is the same with
    // the sound off.
    EXPECT_EQ(outside.pauses, (std::vector<int>{100}));
}

// A resize mid-flight re-placed every record at its cell: the travelling gem jumped to its
// target and travelled again, and one returning from an undo looked its waypoints up in the
// undo's own route, headed the wrong way and jumped home at the end.
TEST_F(SessionTest, AGemInFlightGoesOnFromItsLastWaypointAfterAResize) {
    for (const bool undo : {false, true}) {
        SCOPED_TRACE(undo ? "returning from an undo" : "moving");
        // The first pass leaves the client at half size, so the full size is put back before the
        // second one starts.
        session.layout.SetClientSize(1920, 1600);
        StartToIdle();
        SetBoard({"a.......b", ".........", "....c...."}, {4, 5, 6});
        Move({0, 0}, {6, 6});
        const CellPos home = undo ? CellPos{0, 0} : CellPos{6, 6};
        if (undo) {
            RunUntil(P::Idle);
            session.Undo();
            RunUntil(P::UndoReturn);
        }
        // Twelve ticks are enough to pass at least one waypoint and too few to arrive; the phase
        // check below confirms that the gem is still under way.
        for (int i = 0; i < 12; ++i) {
            TickOnce();
        }
        ASSERT_EQ(session.turn.phase, undo ? P::UndoReturn : P::GemMoving);
        const CellList cells = session.turn.routeCells;
        const int32_t next = session.turn.screenRoute.front().index;
        // The front of the screen route is the waypoint ahead. A move runs through the cells in
        // rising order and an undo in falling order, so with 3 ahead the one just passed is 2 for
        // a move and 4 for an undo.
        const CellPos passed = cells[next + (undo ? 1 : -1)];

        // Half the client size gives a view scale of one half, which the expected positions below
        // use as well.
        session.layout.SetClientSize(960, 800);
        session.RelayoutGems();
        const CGem* moving = FirstInState(session.gems, AnimState::Moving);
        ASSERT_NE(moving, nullptr);
        CGem expected = CGem::AtCell(0, passed, AnimState::Resting);
        PlaceGem(expected, 9, 0.5f);
        EXPECT_EQ(moving->left, expected.left);
        EXPECT_EQ(moving->top, expected.top);

        // From there on it travels in steps of its speed and ends at its cell.
        const CGem& gem = *moving;
        int32_t lastLeft = gem.left;
        int32_t lastTop = gem.top;
        const P phase = session.turn.phase;
        while (session.turn.phase == phase) {
            // The gem may lose its moving state before the phase changes, so it is looked up again
            // each round and the loop ends when none is found.
            const CGem* now = FirstInState(session.gems, AnimState::Moving);
            if (now == nullptr) {
                break;
            }
            // The distance is taken as the sum of both axes. A step within 24 pixels fits steady
            // travel, whereas a leap to the target or back home would exceed it.
            EXPECT_LE(std::abs(now->left - lastLeft) + std::abs(now->top - lastTop), 24);
            lastLeft = now->left;
            lastTop = now->top;
            TickOnce();
        }
        CGem end = CGem::AtCell(0, home, AnimState::Resting);
        PlaceGem(end, 9, 0.5f);
        const auto at = std::find_if(session.gems.begin(), session.gems.end(),
                                     [home](const CGem& g) { return g.Cell() == home; });
        ASSERT_NE(at, session.gems.end());
        EXPECT_EQ(at->left, end.left);
        EXPECT_EQ(at->top, end.top);
        RunUntil(P::Idle);
    }
}

// Keys and tests drive the game by cell: hovering, activating and a joker on a cell must do
// exactly what the pointer does over that cell's gem or tile.
TEST_F(SessionTest, CellInputDoesWhatThePointerDoesOverTheCell) {
    StartToIdle();
    SetBoard({"aaaab....", ".........", "........c"});
    session.HoverCell({4, 0});
    EXPECT_EQ(FirstInState(session.gems, AnimState::Hovered)->Cell(), (CellPos{4, 0}));
    EXPECT_EQ(session.layout.hoverCell, (CellPos{-1, -1}));
    // The lit cell names the place of the highlight whether or not a gem lies there; the hover
    // cell stays unset as long as a gem is lit instead.
    EXPECT_EQ(session.layout.litCell, (CellPos{4, 0}));
    session.HoverCell({5, 5});
    EXPECT_EQ(FirstInState(session.gems, AnimState::Hovered), nullptr);
    EXPECT_EQ(session.layout.hoverCell, (CellPos{5, 5}));
    session.HoverCell({9, 0});
    EXPECT_EQ(session.layout.hoverCell, (CellPos{-1, -1})) << "off the board";

    session.ActivateCell({8, 2});
    EXPECT_EQ(session.turn.phase, P::AwaitTarget);
    session.ActivateCell({0, 0});
    EXPECT_EQ(FirstInState(session.gems, AnimState::Selected)->Cell(), (CellPos{0, 0}));
    session.ActivateCell({1, 0});
    EXPECT_EQ(FirstInState(session.gems, AnimState::Selected)->Cell(), (CellPos{1, 0}));
    // A free cell is a target, so this sends the gem chosen last, the one at (1, 0). The
    // activations before it met gems and merely passed the selection on.
    session.ActivateCell({8, 0});
    EXPECT_EQ(session.turn.phase, P::GemMoving);
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Select, Sound::Select, Sound::Select, Sound::Move}));
    RunUntil(P::Idle);

    SetBoard({"aaaab....", ".........", "........c"});
    outside.sounds.clear();
    session.ActivateCell({0, 0});
    session.ActivateCell({0, 0});
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Select, Sound::Refuse}))
        << "the selected gem's own cell is no target";
    session.board.jokers = 1;
    outside.sounds.clear();
    session.JokerOnCell({4, 0});
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Joker}));
    EXPECT_EQ(session.board.score, 5);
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
    // Loaded into a fresh board, so the score and cells compared below can come from nowhere but
    // the file.
    GameBoard kept;
    GemList gems;
    ASSERT_TRUE(LoadGame(outside.savePath, kept, gems));
    EXPECT_EQ(kept.score, 5);
    EXPECT_EQ(kept.cells, session.board.cells);
}

// Breaks if a finished game stays on disk until the program ends: a kill at the name entry
// would bring the lost game back at the next start.
TEST_F(GameOverTest, AFinishedGameLeavesNoFileAtOnce) {
    FillAndMove(0, false);
    // Puts a file in place before the end is reached, so that its absence afterwards proves a
    // removal and not just that none was written.
    ASSERT_TRUE(SaveGame(session.board, outside.savePath)) << "the game before the last move";
    RunUntil(P::GameOver);
    EXPECT_EQ(outside.settledPhases.back(), P::GameOver);
    EXPECT_FALSE(std::filesystem::exists(outside.savePath));
}

// Escape's operation: without it a marble once picked up could only be put down by sending it.
TEST_F(SessionTest, PuttingTheSelectedGemDownReturnsToIdleSilently) {
    StartToIdle();
    SetBoard({"a........", ".........", "........b"});
    Click({0, 0});
    // The first tick counts 1 ms, so ten ticks give about 145 ms of bounce, enough to move the
    // scale away from 1 and make its reset worth checking.
    for (int i = 0; i < 10; ++i) {
        TickOnce();
    }
    ASSERT_NE(FirstInState(session.gems, AnimState::Selected)->scale, 1.0f) << "it bounces";
    outside.sounds.clear();
    EXPECT_TRUE(session.PutDownSelected());
    EXPECT_EQ(session.turn.phase, P::Idle);
    EXPECT_EQ(FirstInState(session.gems, AnimState::Selected), nullptr);
    for (const CGem& g : session.gems) {
        EXPECT_EQ(g.state, AnimState::Resting);
        EXPECT_EQ(g.scale, 1.0f);
    }
    Click({5, 5});
    EXPECT_EQ(session.turn.phase, P::Idle) << "nothing is left to send";
    EXPECT_TRUE(outside.sounds.empty());
    EXPECT_FALSE(session.PutDownSelected()) << "nothing is selected";

    // The gem put down can be picked up and sent as usual, which shows that no trace of the
    // earlier selection remains.
    Move({0, 0}, {4, 4});
    EXPECT_FALSE(session.PutDownSelected()) << "a travelling gem is no longer selected";
    EXPECT_EQ(session.turn.phase, P::GemMoving);
    RunUntil(P::Idle);
    EXPECT_EQ(session.board.Cell({4, 4}), 1);
}

// The cursor must stay on the board, and every key must act where the player sees it.
TEST_F(SessionTest, KeyCursorMovesByCellStopsAtTheEdgesAndCarriesTheHover) {
    StartToIdle();
    SetBoard({"a.......b", ".........", "....c....", ".........", "........."});
    KeyCursor cursor(session);
    EXPECT_FALSE(cursor.Shown());
    // This key places the hidden cursor without also moving it: a step to the left from the centre
    // would have given (3, 4).
    cursor.Move(CursorMove::Left);
    EXPECT_EQ(cursor.Cell(), (CellPos{4, 4})) << "the first key shows it in the centre";
    EXPECT_EQ(session.layout.hoverCell, (CellPos{4, 4}));
    EXPECT_EQ(session.layout.litCell, (CellPos{4, 4}));

    struct Step {
        CellPos from;
        CursorMove move;
        CellPos to;
    };
    // The gem keys go in reading order and wrap round: (0, 0), (8, 0), (4, 2) and back to (0, 0).
    // They also work from a free cell, as (5, 5) going back to (4, 2) shows.
    const Step steps[] = {
        {{4, 4}, CursorMove::Left, {3, 4}},        {{0, 4}, CursorMove::Left, {0, 4}},
        {{8, 4}, CursorMove::Right, {8, 4}},       {{4, 0}, CursorMove::Up, {4, 0}},
        {{4, 8}, CursorMove::Down, {4, 8}},        {{4, 4}, CursorMove::Up, {4, 3}},
        {{3, 6}, CursorMove::RowStart, {0, 6}},    {{3, 6}, CursorMove::RowEnd, {8, 6}},
        {{3, 6}, CursorMove::ColumnStart, {3, 0}}, {{3, 6}, CursorMove::ColumnEnd, {3, 8}},
        {{0, 0}, CursorMove::NextGem, {8, 0}},     {{8, 0}, CursorMove::NextGem, {4, 2}},
        {{4, 2}, CursorMove::NextGem, {0, 0}},     {{0, 0}, CursorMove::PreviousGem, {4, 2}},
        {{5, 5}, CursorMove::PreviousGem, {4, 2}},
    };
    for (const Step& step : steps) {
        // The start cell is written into the layout directly, so each step stands alone and a
        // failed one does not carry over to the next.
        session.layout.cursorCell = step.from;
        cursor.Move(step.move);
        EXPECT_EQ(cursor.Cell(), step.to)
            << static_cast<int>(step.move) << " from " << step.from.x << "," << step.from.y;
    }

    session.layout.cursorCell = {1, 0};
    cursor.Move(CursorMove::Left);
    EXPECT_EQ(FirstInState(session.gems, AnimState::Hovered)->Cell(), (CellPos{0, 0}))
        << "on a marble the marble lights up";
    EXPECT_EQ(session.layout.hoverCell, (CellPos{-1, -1}));
    cursor.Activate();
    EXPECT_EQ(session.turn.phase, P::AwaitTarget);
    cursor.Hide();
    EXPECT_FALSE(cursor.Shown());
    // A selected gem decides where the hidden cursor reappears, and the key is used up by showing
    // it: a step to the right would have ended on (1, 0).
    cursor.Move(CursorMove::Right);
    EXPECT_EQ(cursor.Cell(), (CellPos{0, 0})) << "it comes back on the selected marble";
    cursor.PutDown();
    EXPECT_EQ(session.turn.phase, P::Idle);
    EXPECT_EQ(FirstInState(session.gems, AnimState::Hovered)->Cell(), (CellPos{0, 0}))
        << "the marble put down is lit, as it lies under the cursor";
    cursor.Move(CursorMove::ColumnEnd);
    cursor.Hide();
    cursor.Activate();
    EXPECT_EQ(cursor.Cell(), (CellPos{0, 8})) << "with nothing selected it comes back where it was";
    EXPECT_EQ(session.turn.phase, P::Idle) << "the key that shows it does nothing else";
    // One sound for the whole sequence: moving, hiding and putting down are silent, and the
    // Activate that brought the cursor back selected nothing.
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Select}));

    // The cursor is still on (0, 8). Rows of a board of five run from 0 to 4, so Refresh pulls y
    // back to 4 and leaves x as it is.
    session.board.params.boardSize = 5;
    cursor.Refresh();
    EXPECT_EQ(cursor.Cell(), (CellPos{0, 4})) << "a smaller board keeps the cursor on it";
}
