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
