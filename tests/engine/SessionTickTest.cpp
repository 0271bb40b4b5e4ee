// The tick: the preview's phases, the first tick of a phase, the timer's floor and the sleep
// while a selection bounces.
#include "ClockOnlyOutside.h"
#include "ScriptedRandom.h"
#include "SessionFixture.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>

using namespace orvi;
using namespace orvi::test;

TEST_F(SessionTest, WithHintsOffThePreviewPhasesLastOneTickEach) {
    outside.settings.hintsOn = false;
    StartToIdle();
    SetBoard({"a........"});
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
    session.turn.previewAlpha = 0;
    TickOnce();
    EXPECT_EQ(session.turn.phase, P::PreviewIn);
}

TEST_F(SessionTest, FirstTickOfAPhaseAdvancesOneMillisecond) {
    StartToIdle();
    SetBoard({"a........"});
    Click({0, 0});
    ASSERT_EQ(session.turn.phase, P::AwaitTarget);
    TickOnce(700);
    EXPECT_FLOAT_EQ(session.turn.elapsed, 0.001f);
    TickOnce(20);
    EXPECT_NEAR(session.turn.elapsed, 0.021f, 1e-6);
}

TEST_F(SessionTest, TimerTicksAtMostEveryFifteenMilliseconds) {
    StartToIdle();
    EXPECT_FALSE(session.OnTimer()) << "the first call only notes the clock";
    outside.now += 14;
    EXPECT_FALSE(session.OnTimer());
    outside.now += 1;
    EXPECT_TRUE(session.OnTimer());
    outside.now += 5;
    EXPECT_FALSE(session.OnTimer());
}

namespace {

// Moves the clock on to the next tick, a floor later or when the session says it is due, and
// ticks; false, failing the test, when the session will not tick then.
bool NextTick(GameSession& session, ClockOnlyOutside& outside, bool onlyWhenDue) {
    outside.now +=
        onlyWhenDue ? std::max<int64_t>(1, session.MsUntilTickDue(outside.now)) : kTickFloorMs;
    if (!session.OnTimer()) {
        ADD_FAILURE() << "a tick came before the floor allowed it";
        return false;
    }
    return true;
}

// One drawn height of a bouncing selection as the player first sees it: in which swing of the
// bounce, and how long after that swing began (the selection, or the last turn).
struct SeenHeight {
    size_t swing = 0;
    int64_t ms = 0;
    int height = 0;
};

// What the player sees of a bouncing selection: its heights, the times it turns, the ticks.
struct BounceFilm {
    std::vector<SeenHeight> heights;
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
    session.OnTimer(); // notes the timer's clock
    session.ActivateCell(cell);
    BounceFilm film;
    if (session.turn.phase != P::AwaitTarget) {
        ADD_FAILURE() << "the gem was not selected";
        return film;
    }
    const int extent = RowGemSize(9, row, viewScale);
    const CGem& gem = *FirstInState(session.gems, AnimState::Selected);
    const int64_t start = outside.now;
    int64_t swingStart = 0;
    film.heights.push_back({0, 0, BouncedHeight(gem.scale, extent)});
    uint8_t rising = session.turn.bounceUp;
    while (outside.now - start < spanMs) {
        if (!NextTick(session, outside, onlyWhenDue)) {
            return film;
        }
        ++film.ticks;
        const int64_t t = outside.now - start;
        const int height = BouncedHeight(gem.scale, extent);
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
        const BounceFilm floor = FilmBounce(v.viewScale, v.row, false, kSpanMs + kLagMs);
        const BounceFilm due = FilmBounce(v.viewScale, v.row, true, kSpanMs);
        ASSERT_LE(due.heights.size(), floor.heights.size());
        for (size_t i = 0; i < due.heights.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "change " << i);
            EXPECT_EQ(due.heights[i].height, floor.heights[i].height);
            EXPECT_EQ(due.heights[i].swing, floor.heights[i].swing);
            EXPECT_LE(due.heights[i].ms, floor.heights[i].ms + kSumNoiseMs);
        }
        ASSERT_GE(due.turns.size(), 5u);
        EXPECT_NEAR(due.turns[0], floor.turns[0], kTickFloorMs);
        for (size_t i = 1; i < due.turns.size(); ++i) {
            EXPECT_NEAR(due.turns[i] - due.turns[i - 1], 1000, kTickFloorMs) << "turn " << i;
        }
        std::printf("[ bounce   ] scale %.4g row %d: %.1f ticks/s\n", v.viewScale, v.row,
                    due.ticks * 1000.0 / kSpanMs);
    }
}

namespace {

// What the player sees of an undo's lift: the ticks at which a lifted gem still shows in the
// picture, and when the moved gem sets off back.
struct LiftFilm {
    std::vector<int64_t> shown;
    int64_t returnAt = -1;
    int ticks = 0;
};

// A move from the near row of a 9 x 9 board and its undo, the lift driven every floor or only
// when the session says the next tick is due.
LiftFilm FilmLift(float viewScale, bool onlyWhenDue) {
    ClockOnlyOutside outside;
    GameSession session(outside);
    for (int i = 0; i < kLookCount; ++i) {
        session.board.palette[i] = i;
    }
    session.board.random = std::make_shared<ScriptedRandom>();
    session.layout.viewScale = viewScale;
    LayOutSession(session, RowsWith(9, {4, 8}, 'a'));
    session.OnTimer(); // notes the timer's clock
    session.ActivateCell({4, 8});
    session.ActivateCell({4, 4});
    LiftFilm film;
    for (int i = 0; i < 3000 && session.turn.phase != P::Idle; ++i) {
        outside.now += kTickFloorMs;
        session.OnTimer();
    }
    session.Undo();
    if (session.turn.phase != P::UndoLift) {
        ADD_FAILURE() << "the move was not taken back";
        return film;
    }
    const int64_t start = outside.now;
    while (session.turn.phase == P::UndoLift && outside.now - start < 5000) {
        if (!NextTick(session, outside, onlyWhenDue)) {
            return film;
        }
        ++film.ticks;
        if (session.turn.phase != P::UndoLift) {
            film.returnAt = outside.now - start;
            break;
        }
        if (std::any_of(session.gems.begin(), session.gems.end(), [](const CGem& g) {
                return g.state == AnimState::Spawned && g.top + g.size > 0;
            })) {
            film.shown.push_back(outside.now - start);
        }
    }
    return film;
}

} // namespace

// The gems an undo takes back rise out of the picture and on until they clear it by far: the
// tick sleeps through that unseen stretch, and the gem that moved still sets off back when the
// lift would have ended.
TEST(LiftSleep, TheTickSleepsOnceTheLiftedGemsAreOutOfThePicture) {
    // Large gems are still in the picture when they have cleared it by the lift's distance.
    const struct {
        float viewScale;
        bool sleeps;
    } views[] = {{0.5625f, true}, {1.0f, true}, {2.4f, false}};
    for (const auto& [viewScale, sleeps] : views) {
        SCOPED_TRACE(testing::Message() << "scale " << viewScale);
        const LiftFilm floor = FilmLift(viewScale, false);
        const LiftFilm due = FilmLift(viewScale, true);
        ASSERT_FALSE(floor.shown.empty());
        EXPECT_EQ(due.shown, floor.shown) << "every tick while a lifted gem shows";
        ASSERT_GT(floor.returnAt, 0);
        EXPECT_NEAR(due.returnAt, floor.returnAt, kTickFloorMs);
        if (sleeps) {
            EXPECT_LT(due.ticks, floor.ticks);
        } else {
            EXPECT_EQ(due.ticks, floor.ticks);
        }
        std::printf("[ lift     ] scale %.4g: %d ticks, %d at the floor\n", viewScale, due.ticks,
                    floor.ticks);
    }
}

// Only a bounce with nothing else moving may sleep past the floor: its first step (1 ms
// whatever its wait), a swaying joker hint and a travelling gem keep the plain floor.
TEST_F(SessionTest, OnlyAPlainBounceSleepsPastTheFloor) {
    StartToIdle();
    session.OnTimer(); // notes the timer's clock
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
    rows[0] = "aaaaefgab";
    rows[4][4] = 'f';
    rows[8][8] = 'd';
    SetBoard(rows, {});
    session.board.jokers = 1;
    Click({8, 8});
    ASSERT_EQ(session.turn.phase, P::AwaitTarget);
    ASSERT_TRUE(session.JokerHintShowing());
    tickAtFloor();
    EXPECT_TRUE(dueAtFloor()) << "the joker hint sways";
}
