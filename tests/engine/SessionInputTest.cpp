// Input as the player gives it: clicks, the hover, the joker, silence, a resize while a gem is in
// flight, and the same by cell and by key.
#include "KeyCursor.h"
#include "SessionFixture.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace orvi;
using namespace orvi::test;

// Drives a session through pointer positions, cells and the key cursor, and checks the turn phase,
// the state of the gem records and the list of recorded sounds after each input. A test first
// plays the entry to Idle, then lays out its board from text, where 'a' is cell value 1, 'b' is 2
// and so on. Time moves only through ticks, so a click is judged before the animation it starts
// has advanced. Sounds add up until a test clears them, which is why the lists are often emptied
// before the step of interest.
TEST_F(SessionTest, ClickingGemsSelectsAndReselects) {
    StartToIdle();
    SetBoard({"a...b...."});
    Click({0, 0});
    EXPECT_EQ(session.turn.phase, P::AwaitTarget);
    EXPECT_EQ(session.board.from, (CellPos{0, 0}));
    EXPECT_EQ(session.turn.bounceUp, 0);
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Select}));
    TickOnce();
    // The long step of 200 ms gives the bounce time to change the scale visibly.
    TickOnce(200);
    CGem* first = &session.gems[0];
    ASSERT_EQ(first->state, AnimState::Selected);
    EXPECT_LT(first->scale, 1.0f) << "the bounce shrinks first";

    Click({4, 0});
    EXPECT_EQ(session.board.from, (CellPos{4, 0}));
    // Both records are checked, since reselecting has to undo the first gem's scale along with its
    // state; otherwise it would rest at the size the bounce had reached.
    for (const CGem& g : session.gems) {
        if (g.Cell() == CellPos{0, 0}) {
            EXPECT_EQ(g.state, AnimState::Resting);
            EXPECT_EQ(g.scale, 1.0f);
        } else {
            EXPECT_EQ(g.state, AnimState::Selected);
        }
    }
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Select, Sound::Select}));
}

TEST_F(SessionTest, ClicksThatCannotMoveAreSilentOrRefused) {
    StartToIdle();
    SetBoard({".b.......", "b........", "........c"});
    Click({5, 5});
    EXPECT_EQ(session.turn.phase, P::Idle);
    EXPECT_TRUE(outside.sounds.empty()) << "a free cell with nothing selected is silent";

    Click({8, 2});
    ASSERT_EQ(session.turn.phase, P::AwaitTarget);
    // Dropping the sound of the selection leaves only what the blocked click plays.
    outside.sounds.clear();
    Click({0, 0}); // walled in by (1, 0), (0, 1) and the edges
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Refuse}));
    EXPECT_EQ(session.turn.phase, P::AwaitTarget);
    // A refused target keeps the selection, so the player can try another cell at once.
    EXPECT_EQ(session.board.from, (CellPos{8, 2}));
    EXPECT_EQ(session.board.Cell({8, 2}), 3) << "the gem stays where it was";
}

TEST_F(SessionTest, ClicksDuringAnimationsOnlyRefreshTheHover) {
    StartToIdle();
    SetBoard({"a...b...."});
    Move({0, 0}, {3, 3});
    // The move has already played its own sounds, so the click is compared with this copy and not
    // with an empty list.
    const auto soundsBefore = outside.sounds;
    Click({4, 0});
    EXPECT_EQ(session.turn.phase, P::GemMoving);
    EXPECT_EQ(outside.sounds, soundsBefore);
    const auto hovered = std::count_if(session.gems.begin(), session.gems.end(),
                                       [](const CGem& g) { return g.state == AnimState::Hovered; });
    // The one hovered gem is 'b' under the pointer; the travelling gem keeps its moving state.
    EXPECT_EQ(hovered, 1);
}

TEST_F(SessionTest, HoverMarksOneGemOrNamesTheCellUnderThePointer) {
    StartToIdle();
    SetBoard({"a........"});
    Hover({0, 0});
    EXPECT_EQ(session.gems[0].state, AnimState::Hovered);
    // The cell (-1, -1) means that no tile is marked: a gem under the pointer is lit itself, and a
    // tile is named only when it is free.
    EXPECT_EQ(session.layout.hoverCell, (CellPos{-1, -1}));
    Hover({2, 2});
    EXPECT_EQ(session.gems[0].state, AnimState::Resting);
    EXPECT_EQ(session.layout.hoverCell, (CellPos{2, 2}));
    // A point outside the picture has to clear the mark, or the last tile would stay lit after the
    // pointer left.
    session.OnPointerMove(-50, -50);
    EXPECT_EQ(session.layout.hoverCell, (CellPos{-1, -1}));
}

TEST_F(SessionTest, JokerRecoloursTheHoveredGemIntoALine) {
    StartToIdle();
    SetBoard({"aaaab....", ".........", "........c"});
    session.board.jokers = 1;
    Hover({4, 0});
    session.OnRightClick();
    EXPECT_EQ(session.turn.phase, P::Removing);
    EXPECT_EQ(session.board.jokers, 0);
    // Turning 'b' into 'a' makes five in a row, worth one point per gem.
    EXPECT_EQ(session.board.score, 5);
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Joker}));
    EXPECT_FLOAT_EQ(session.turn.previewAlpha, 1.0f);
    RunUntil(P::Idle);
    // Six gems less the five removed leave only 'c', which also shows that no new gems arrive
    // after the joker's line.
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
    // The pause is recorded apart from the sounds, so turning sound off must not shorten the turn.
    EXPECT_EQ(outside.pauses, (std::vector<int>{100}));
}

// A resize mid-flight re-placed every record at its cell: the travelling gem jumped to its
// target and travelled again, and one returning from an undo looked its waypoints up in the
// undo's own route, headed the wrong way and jumped home at the end.
TEST_F(SessionTest, AGemInFlightGoesOnFromItsLastWaypointAfterAResize) {
    for (const bool undo : {false, true}) {
        SCOPED_TRACE(undo ? "returning from an undo" : "moving");
        // The pass before ended with a half-size window, so the full size is restored first.
        session.layout.SetClientSize(1920, 1600);
        StartToIdle();
        SetBoard({"a.......b", ".........", "....c...."}, {4, 5, 6});
        Move({0, 0}, {6, 6});
        const CellPos home = undo ? CellPos{0, 0} : CellPos{6, 6};
        if (undo) {
            RunUntil(P::Idle);
            // The undo starts from Idle, after the move has finished, and sends the gem from (6,
            // 6) back to (0, 0).
            session.Undo();
            RunUntil(P::UndoReturn);
        }
        for (int i = 0; i < 12; ++i) {
            TickOnce();
        }
        ASSERT_EQ(session.turn.phase, undo ? P::UndoReturn : P::GemMoving);
        const CellList cells = session.turn.routeCells;
        const int32_t next = session.turn.screenRoute.front().index;
        // routeCells keeps the order of the original move, and the front of screenRoute is the
        // next waypoint with its index into that list. With next = 3 a moving gem has just passed
        // cell 2, while one on its way back walks the list in reverse and has passed cell 4.
        const CellPos passed = cells[next + (undo ? 1 : -1)];

        // Half the width and half the height give a scale of 0.5, the one used for the expected
        // positions. RelayoutGems then applies the new layout to the gem records.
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
        // The coordinates are copied because the record itself changes with each tick.
        int32_t lastLeft = gem.left;
        int32_t lastTop = gem.top;
        const P phase = session.turn.phase;
        while (session.turn.phase == phase) {
            // The record is looked up again in each round and not kept across ticks; none in the
            // moving state means that the gem has landed.
            const CGem* now = FirstInState(session.gems, AnimState::Moving);
            if (now == nullptr) {
                break;
            }
            // The first comparison is of the gem with itself and gives 0. At half scale one cell
            // along the far row is about 78 pixels, (1510 - 269) / 8 / 2, so a jump of even a
            // single cell breaks the limit of 24.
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
        // Finishing the turn lets the second pass start from a session at rest.
        RunUntil(P::Idle);
    }
}

// Keys and tests drive the game by cell: hovering, activating and a joker on a cell must do
// exactly what the pointer does over that cell's gem or tile.
TEST_F(SessionTest, CellInputDoesWhatThePointerDoesOverTheCell) {
    StartToIdle();
    SetBoard({"aaaab....", ".........", "........c"});
    // On a gem, the gem lights up and no tile is named, just as with the pointer, while litCell
    // still gives the cell itself.
    session.HoverCell({4, 0});
    EXPECT_EQ(FirstInState(session.gems, AnimState::Hovered)->Cell(), (CellPos{4, 0}));
    EXPECT_EQ(session.layout.hoverCell, (CellPos{-1, -1}));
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
    // Row 0 is blocked by the gems next to (1, 0), so the route to (8, 0) has to go through the
    // free row below.
    session.ActivateCell({8, 0});
    EXPECT_EQ(session.turn.phase, P::GemMoving);
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Select, Sound::Select, Sound::Select, Sound::Move}));
    RunUntil(P::Idle);

    // The move and the gems added after it changed the board, so the known layout is set up again.
    SetBoard({"aaaab....", ".........", "........c"});
    outside.sounds.clear();
    session.ActivateCell({0, 0});
    session.ActivateCell({0, 0});
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Select, Sound::Refuse}))
        << "the selected gem's own cell is no target";
    session.board.jokers = 1;
    outside.sounds.clear();
    // The gem at (0, 0) is still selected from the refused attempt, so this also shows that a
    // joker works while a target is awaited.
    session.JokerOnCell({4, 0});
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Joker}));
    EXPECT_EQ(session.board.score, 5);
}

// Escape's operation: without it a marble once picked up could only be put down by sending it.
TEST_F(SessionTest, PuttingTheSelectedGemDownReturnsToIdleSilently) {
    StartToIdle();
    SetBoard({"a........", ".........", "........b"});
    Click({0, 0});
    for (int i = 0; i < 10; ++i) {
        TickOnce();
    }
    ASSERT_NE(FirstInState(session.gems, AnimState::Selected)->scale, 1.0f) << "it bounces";
    outside.sounds.clear();
    // The return value tells whether there was a gem to put down, and the calls below expect false
    // both with nothing selected and with a gem under way.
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

    Move({0, 0}, {4, 4});
    EXPECT_FALSE(session.PutDownSelected()) << "a travelling gem is no longer selected";
    EXPECT_EQ(session.turn.phase, P::GemMoving);
    RunUntil(P::Idle);
    // The gem still arrives, so the refused call did not disturb the move in progress.
    EXPECT_EQ(session.board.Cell({4, 4}), 1);
}

// The cursor must stay on the board, and every key must act where the player sees it.
TEST_F(SessionTest, KeyCursorMovesByCellStopsAtTheEdgesAndCarriesTheHover) {
    StartToIdle();
    SetBoard({"a.......b", ".........", "....c....", ".........", "........."});
    KeyCursor cursor(session);
    EXPECT_FALSE(cursor.Shown());
    // The first key only reveals the cursor: were the step to the left carried out too, it would
    // stand at (3, 4).
    cursor.Move(CursorMove::Left);
    EXPECT_EQ(cursor.Cell(), (CellPos{4, 4})) << "the first key shows it in the centre";
    EXPECT_EQ(session.layout.hoverCell, (CellPos{4, 4}));
    EXPECT_EQ(session.layout.litCell, (CellPos{4, 4}));

    struct Step {
        CellPos from;
        CursorMove move;
        CellPos to;
    };
    // Steps at an edge stay put instead of wrapping. Gems are visited row by row, so (8, 0) leads
    // to (4, 2), and the last one wraps to the first. The start need not be a gem: going back from
    // (5, 5) finds (4, 2).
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
        // The cursor's cell lives in the session's layout, so setting it there makes each step
        // independent of the one before.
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
    // The step to the right is not taken either: as at the first showing, the key is spent on
    // bringing the cursor back.
    cursor.Move(CursorMove::Right);
    EXPECT_EQ(cursor.Cell(), (CellPos{0, 0})) << "it comes back on the selected marble";
    cursor.PutDown();
    EXPECT_EQ(session.turn.phase, P::Idle);
    EXPECT_EQ(FirstInState(session.gems, AnimState::Hovered)->Cell(), (CellPos{0, 0}))
        << "the marble put down is lit, as it lies under the cursor";
    cursor.Move(CursorMove::ColumnEnd);
    cursor.Hide();
    // The hidden cursor last stood at (0, 8). Activating has to show it there without acting on
    // the cell.
    cursor.Activate();
    EXPECT_EQ(cursor.Cell(), (CellPos{0, 8})) << "with nothing selected it comes back where it was";
    EXPECT_EQ(session.turn.phase, P::Idle) << "the key that shows it does nothing else";
    // One sound for the whole test: moving, hiding, showing and putting down are silent, and only
    // the single real activation selected a gem.
    EXPECT_EQ(outside.sounds, (Sounds{Sound::Select}));

    session.board.params.boardSize = 5;
    // The row is pulled in from 8 to 4, the last one of a board of five, while the column 0 still
    // fits.
    cursor.Refresh();
    EXPECT_EQ(cursor.Cell(), (CellPos{0, 4})) << "a smaller board keeps the cursor on it";
}
