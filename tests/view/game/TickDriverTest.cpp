// The periodic tick on a real Qt timer, over a session on a clock the test moves.
#include "TickDriver.h"

#include "BoardText.h"
#include "ClockOnlyOutside.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace orvi;
using namespace orvi::test;

// A bounce drawn small changes seldom and lets the tick sleep long; a pointer move in that
// sleep must still show within the floor, or hovering would lag behind the pointer.
TEST(TickDriver, WakePullsALongBounceSleepInToTheFloor) {
    ClockOnlyOutside outside;
    GameSession session(outside);
    for (int i = 0; i < kLookCount; ++i) {
        session.board.palette[i] = i;
    }
    session.layout.viewScale = 0.2f;
    LayOutSession(session, RowsWith(9, {4, 0}, 'a'));
    session.OnTimer(); // notes the timer's clock
    session.ActivateCell({4, 0});
    ASSERT_EQ(session.turn.phase, TurnPhase::AwaitTarget);
    outside.now += kTickFloorMs;
    ASSERT_TRUE(session.OnTimer()); // the bounce's first step

    int ticks = 0;
    TickDriver driver(
        session, [&outside] { return outside.now; },
        [&] {
            ++ticks;
            return session.OnTimer();
        });
    ASSERT_GT(session.MsUntilTickDue(outside.now), 4 * kTickFloorMs);
    driver.Start();
    ASSERT_TRUE(driver.Awake());

    outside.now += 5;
    driver.Wake();
    EXPECT_TRUE(driver.Awake());
    EXPECT_LE(driver.MsUntilNextTick(), kTickFloorMs - 5);
    driver.Wake();
    EXPECT_LE(driver.MsUntilNextTick(), kTickFloorMs - 5) << "a second move keeps it in";

    outside.now += kTickFloorMs;
    EXPECT_TRUE(QTest::qWaitFor([&ticks] { return ticks > 0; }, 5000));
    EXPECT_TRUE(driver.Awake()) << "the bounce goes on ticking";
}

// Input after the floor is shown by a tick run there and then: a timer armed for it would wake
// the program once more for every click and every step of the pointer.
TEST(TickDriver, WakePastTheFloorTicksAtOnce) {
    ClockOnlyOutside outside;
    GameSession session(outside);
    LayOutSession(session, RowsWith(9, {4, 0}, 'a'));
    int ticks = 0;
    TickDriver driver(
        session, [&outside] { return outside.now; },
        [&] {
            ++ticks;
            driver.Wake(); // what the tick does may wake the driver again
            return session.OnTimer();
        });
    session.OnTimer(); // notes the timer's clock
    outside.now += kTickFloorMs;
    driver.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 0 && !driver.Awake(); }, 5000))
        << "nothing moves: the game sleeps";
    const int before = ticks;

    outside.now += kTickFloorMs;
    driver.Wake();
    EXPECT_EQ(ticks, before + 1) << "the tick ran within the wake";
    EXPECT_FALSE(driver.Awake()) << "and the game sleeps again";

    driver.Wake();
    EXPECT_EQ(ticks, before + 1) << "within the floor a wake only arms the timer";
    EXPECT_TRUE(driver.Awake());
}
