// The animation steps: travel, fade, drop, lift, flight and bounce of the gem records.
#include "GemAnimator.h"
#include "GemGeometry.h"

#include <gtest/gtest.h>

using namespace orvi;

namespace {

// The records and settings one animation works on. Animator() builds a new animator at each call,
// so whatever must last from step to step lives in gems and turn, and a change to n or scale
// counts from the next call.
struct Scene {
    GemList gems;
    TurnState turn;
    int n = 9;
    float scale = 1.0f;
    int pictureWidth = 1920;

    GemAnimator Animator() { return GemAnimator(gems, turn, n, scale, pictureWidth); }

    CGem& Add(int value, CellPos c, AnimState state) {
        gems.push_back(CGem::AtCell(value, c, state));
        Animator().PlaceGem(gems.back());
        return gems.back();
    }
};

// The expected resting place, taken straight from the geometry, so that the tests compare the
// animator with PlaceGem instead of with fixed pixel numbers.
CGem Home(int n, CellPos c, float s = 1.0f) {
    CGem g = CGem::AtCell(1, c, AnimState::Resting);
    PlaceGem(g, n, s);
    return g;
}

} // namespace

// Skipping a waypoint would cut corners through gems; overshooting would leave the gem off its
// cell.
TEST(StepMove, ReachesOneWaypointPerTickAndNeverOvershoots) {
    Scene s;
    s.Add(1, {0, 0}, AnimState::Moving);
    // The record already names the destination cell, while the picture still stands at (0, 0),
    // where Add placed it.
    s.gems[0].x = 3;
    const CellList route = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    s.Animator().BuildScreenRoute(route);
    ASSERT_EQ(s.turn.screenRoute.size(), 4u);
    EXPECT_EQ(s.turn.savedRoute, s.turn.screenRoute);
    EXPECT_EQ(s.turn.waypointTop, Home(9, {0, 0}).top);

    // The first waypoint is where the gem stands: reached at once.
    EXPECT_TRUE(s.Animator().StepMove(0.001f));
    EXPECT_EQ(s.turn.screenRoute.size(), 3u);

    // A huge step still stops on the next waypoint.
    EXPECT_TRUE(s.Animator().StepMove(10.0f));
    EXPECT_EQ(s.gems[0].left, Home(9, {1, 0}).left);
    EXPECT_EQ(s.gems[0].top, Home(9, {1, 0}).top);
    EXPECT_EQ(s.turn.screenRoute.size(), 2u);
    EXPECT_EQ(s.gems[0].state, AnimState::Moving);

    // Reaches (2, 0), which leaves (3, 0) as the only waypoint.
    EXPECT_TRUE(s.Animator().StepMove(10.0f));
    // The last waypoint ends the travel in the same step.
    EXPECT_FALSE(s.Animator().StepMove(10.0f));
    EXPECT_EQ(s.gems[0].state, AnimState::Resting);
    EXPECT_EQ(s.gems[0].left, Home(9, {3, 0}).left);
    EXPECT_EQ(s.gems[0].size, Home(9, {3, 0}).size);
}

TEST(StepMove, TravelsAtDesignSpeedAndGrowsTowardsTheNearRow) {
    Scene s;
    s.Add(1, {4, 0}, AnimState::Moving);
    s.Animator().BuildScreenRoute({{4, 0}, {4, 1}});
    s.Animator().StepMove(0.001f); // stands on the first waypoint
    const CGem from = s.gems[0];
    const CGem to = Home(9, {4, 1});
    s.Animator().StepMove(0.01f); // 15 design pixels
    // Column 4 is the middle of nine, so the way to the next row is almost wholly vertical and top
    // alone shows the distance: 0.01 s at 1500 pixels per second.
    const int moved = s.gems[0].top - from.top;
    EXPECT_NEAR(moved, 15, 1);
    EXPECT_GT(s.gems[0].size, from.size - 1);
    EXPECT_LE(s.gems[0].size, to.size);
    // The size is counted back from the target by the share of the way still left, so it is exact
    // on arrival. Halfway from 139 to 144 the integer division gives 144 - 2 = 142.
    EXPECT_EQ(s.gems[0].size,
              to.size - (to.top - s.gems[0].top) * (to.size - from.size) / (to.top - from.top));
}

TEST(StepVanish, FadesLinearlyThenDropsTheRecords) {
    Scene s;
    s.Add(1, {0, 0}, AnimState::Vanishing);
    s.Add(2, {1, 0}, AnimState::Resting);
    s.Add(3, {2, 0}, AnimState::Vanishing);
    s.turn.duration = 0.5f;
    s.turn.elapsed = 0.125f;
    EXPECT_TRUE(s.Animator().StepVanish());
    // A quarter of the duration has passed: 1 - 0.125 / 0.5. The resting gem between the two keeps
    // its full alpha.
    EXPECT_FLOAT_EQ(s.gems[0].alpha, 0.75f);
    EXPECT_FLOAT_EQ(s.gems[1].alpha, 1.0f);
    EXPECT_FLOAT_EQ(s.gems[2].alpha, 0.75f);
    s.turn.elapsed = 0.5f;
    EXPECT_FALSE(s.Animator().StepVanish());
    ASSERT_EQ(s.gems.size(), 1u) << "both adjacent-after-removal records go";
    EXPECT_EQ(s.gems[0].value, 2);
}

// New gems of different rows must land together, and only when the lowest is home.
TEST(StepDrop, GemsOfDifferentRowsLandInTheSameTick) {
    Scene s;
    s.Add(1, {0, 0}, AnimState::Spawned);
    s.Add(2, {3, 4}, AnimState::Spawned);
    s.Add(3, {8, 8}, AnimState::Spawned);
    s.Add(4, {5, 5}, AnimState::Resting);
    const int lowest = Home(9, {8, 8}).top;
    s.turn.elapsed = 0.001f;
    EXPECT_TRUE(s.Animator().StepDrop());
    // StepDrop works from the total elapsed time, not from a step length: 0.001 s at 3000 pixels
    // per second is 3 pixels.
    EXPECT_NEAR(s.gems[2].top, 3, 1) << "the lowest starts at the picture's top";
    int ticks = 0;
    while (s.Animator().StepDrop()) {
        for (const CGem& g : s.gems) {
            if (g.state == AnimState::Spawned) {
                // While the drop still runs, no falling gem may have reached its cell, whatever
                // its row; this is what proves the common landing.
                EXPECT_LT(g.top, Home(9, g.Cell()).top);
            }
        }
        s.turn.elapsed += 0.015f;
        ++ticks;
        // Ends the test if the drop never reports that it is done.
        ASSERT_LT(ticks, 1000);
    }
    for (const CGem& g : s.gems) {
        EXPECT_EQ(g.state, AnimState::Resting);
        EXPECT_EQ(g.top, Home(9, g.Cell()).top);
    }
    // The lowest cell lies at 1332, so the fall takes 0.444 s, or 29.6 ticks of 15 ms. The margin
    // covers the early start and the last tick.
    EXPECT_NEAR(ticks, lowest / 3000.0 / 0.015, 2);
}

TEST(StepLift, RaisesTheTakenBackGemsClearOfThePicture) {
    Scene s;
    // Must be set before Add, which places the gems at the current scale.
    s.scale = 0.5f;
    s.Add(1, {2, 2}, AnimState::Spawned);
    s.Add(2, {6, 6}, AnimState::Spawned);
    s.turn.elapsed = 0.1f;
    EXPECT_TRUE(s.Animator().StepLift());
    // 0.1 s at 1500 pixels per second. The 150 pixels are not halved with the scale; only the
    // starting place is.
    EXPECT_EQ(s.gems[0].top, Home(9, {2, 2}, 0.5f).top - 150);
    const int maxTop = Home(9, {6, 6}, 0.5f).top;
    s.turn.elapsed = (maxTop + 500) / 1500.0f + 0.001f;
    EXPECT_FALSE(s.Animator().StepLift());
}

// Which way a column flies decides whether the middle column crosses the board.
TEST(StepFly, MiddleColumnFliesLeftOnOddAndEvenBoards) {
    for (int n : {9, 10}) {
        Scene s;
        s.n = n;
        for (int x = 0; x < n; ++x) {
            s.Add(1, {x, 0}, AnimState::Resting);
        }
        s.turn.duration = 1.0f;
        s.turn.elapsed = 0.0f;
        EXPECT_TRUE(s.Animator().StepFly(true));
        // 1.4 held as a float is slightly too small, so the product lies just below 1344 and
        // truncates to 1343. An exact 1.4 would put the expected places one pixel off.
        const int reach = static_cast<int>(1920 * 1.399999976158142 * 0.5);
        for (int x = 0; x < n; ++x) {
            const int home = Home(n, {x, 0}).left;
            // With 9 columns, 0 to 4 fly on the left; with 10, columns 0 to 5 do, so the left side
            // gets six and the right four.
            const int expected = x <= n / 2 ? home - reach : home + reach;
            EXPECT_EQ(s.gems[x].left, expected) << "N=" << n << " x=" << x;
        }
        s.turn.elapsed = 1.0f;
        EXPECT_FALSE(s.Animator().StepFly(true));
        EXPECT_EQ(s.gems[0].left, Home(n, {0, 0}).left);
        s.turn.elapsed = 0.5f;
        EXPECT_TRUE(s.Animator().StepFly(false));
        // Flying out, half the time gives half the reach, 1343 / 2 = 671 pixels, to the right for
        // the last column.
        EXPECT_EQ(s.gems[n - 1].left, Home(n, {n - 1, 0}).left + reach / 2);
    }
}

// The scale changes by 0.2 per second and turns at 0.9 and 1.1. From 0.95 a full second would lead
// to 0.75, but it stops at 0.9 and sets bounceUp; two more seconds would lead to 1.3 and stop at
// 1.1.
TEST(StepBounce, ShrinksFirstThenBreathesBetweenTheLimits) {
    Scene s;
    s.Add(1, {0, 0}, AnimState::Selected);
    s.Animator().StepBounce(0.25f);
    EXPECT_FLOAT_EQ(s.gems[0].scale, 0.95f);
    s.Animator().StepBounce(1.0f);
    EXPECT_FLOAT_EQ(s.gems[0].scale, 0.9f);
    EXPECT_EQ(s.turn.bounceUp, 1);
    s.Animator().StepBounce(2.0f);
    EXPECT_FLOAT_EQ(s.gems[0].scale, 1.1f);
    EXPECT_EQ(s.turn.bounceUp, 0);
}

// The gems are added near row first, so the order of adding cannot pass for a sorted list. Far
// rows have the smaller top, and near gems must be painted over them.
TEST(SortGemList, OrdersByTopSoFarGemsAreDrawnFirst) {
    Scene s;
    s.Add(1, {0, 8}, AnimState::Resting);
    s.Add(2, {0, 0}, AnimState::Resting);
    s.Add(3, {0, 4}, AnimState::Resting);
    s.Animator().SortGemList();
    EXPECT_EQ(s.gems[0].value, 2);
    EXPECT_EQ(s.gems[1].value, 3);
    EXPECT_EQ(s.gems[2].value, 1);
}
