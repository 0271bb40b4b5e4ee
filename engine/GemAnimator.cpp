/*
 * Moves the gem records on by one animation step, each step method handling one kind of motion.
 * Bouncing and moving build on the previous step and take its length, while fading, dropping,
 * lifting and flying are worked out afresh from the turn state's elapsed time. Nothing here
 * advances that clock, so the caller must do so between steps. The boolean steps tell the caller
 * whether the motion goes on. Two free functions predict when a bounce next changes the picture
 * and when a hidden lift ends, so they must keep to the same arithmetic as the steps.
 */
#include "GemAnimator.h"

#include "GemGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace orvi {

namespace {

constexpr float kBounceRate = 0.2f;
constexpr float kBounceMax = 1.1f;
constexpr float kBounceMin = 0.9f;
constexpr double kMoveSpeed = 1500; // design pixels per second
constexpr double kDropSpeed = 3000; // design pixels per second, falling and rising alike
constexpr int kLiftClearance = 500; // how far above the picture lifted gems must get
// With a picture 1000 pixels wide, gems fly just under 700 pixels.
constexpr double kFlyReach = 1.399999976158142 * 0.5; // of the picture width, each side

// One axis of a step towards a waypoint: never past it.
int32_t Approach(int32_t position, int32_t target, int32_t step) {
    if (position > target) {
        return std::max(position - step, target);
    }
    return std::min(position + step, target);
}

// The estimate of the next redraw lands within this many milliseconds of the exact one.
constexpr int kRedrawSettleMs = 2;

} // namespace

// Overshoot at a limit is dropped, not reflected: rising from 1.09 for 0.1 s would give 1.11, so
// the result is 1.1 and falling. One call therefore turns at most once, however long `dt` is.
Bounce BounceAfter(Bounce from, float dt) {
    Bounce to = from;
    if (from.rising) {
        to.scale += kBounceRate * dt;
        if (to.scale >= kBounceMax) {
            to = {kBounceMax, false};
        }
    } else {
        to.scale -= kBounceRate * dt;
        if (to.scale <= kBounceMin) {
            to = {kBounceMin, true};
        }
    }
    return to;
}

// The closed form finds the moment in real numbers; the few steps after it settle on the first
// millisecond at which the tick's own float arithmetic has crossed, so that waking then shows
// the new height and no later tick would show it sooner.
int MsUntilBounceRedraw(Bounce from, int extent, int capMs) {
    const int height = BouncedHeight(from.scale, extent);
    // Runs the same step as StepBounce from the same start, so rounding here matches what a real
    // tick would produce.
    const auto redrawn = [&](int ms) {
        const Bounce to = BounceAfter(from, StepSeconds(ms));
        return to.rising != from.rising || BouncedHeight(to.scale, extent) != height;
    };
    const auto side = static_cast<float>(extent);
    float target = from.rising ? kBounceMax : kBounceMin;
    // An extent of 0 would divide by zero, so the limit itself stays the target. Otherwise, rising
    // from 1.0 with height 100 and extent 100, the target is 1.01, which at 0.2 per second is
    // about 50 ms away.
    if (extent > 0) {
        target = from.rising ? std::min(static_cast<float>(height + 1) / side, kBounceMax)
                             : std::max(static_cast<float>(height) / side, kBounceMin);
    }
    const float travel = from.rising ? target - from.scale : from.scale - target;
    const float estimate = std::ceil(travel / kBounceRate * 1000.0f);
    int ms = 1;
    // Compared as floats before the cast, so that an estimate beyond the cap is never converted to
    // int.
    if (estimate >= static_cast<float>(capMs)) {
        ms = capMs;
    } else if (estimate > 1.0f) {
        ms = static_cast<int>(estimate);
    }
    for (int i = 0; i < kRedrawSettleMs && ms < capMs && !redrawn(ms); ++i) {
        ++ms;
    }
    for (int i = 0; i < kRedrawSettleMs && ms > 1 && redrawn(ms - 1); ++i) {
        --ms;
    }
    return ms;
}

void GemAnimator::PlaceGem(CGem& gem) const {
    orvi::PlaceGem(gem, boardSize_, viewScale_);
}

void GemAnimator::LayoutGemList() {
    for (CGem& gem : gems_) {
        PlaceGem(gem);
    }
}

// A plain exchange sort: records with equal tops may swap, which the painter accepts.
void GemAnimator::SortGemList() {
    const size_t count = gems_.size();
    for (size_t i = 0; i + 1 < count; ++i) {
        for (size_t j = i + 1; j < count; ++j) {
            if (gems_[i].top > gems_[j].top) {
                std::swap(gems_[i], gems_[j]);
            }
        }
    }
}

// Each cell is placed through a scratch record, so waypoints get the same rounding as resting
// gems. StepMove uses up `screenRoute`, while `savedRoute` keeps the whole path. The last
// waypoint's top and size start as those of the first cell, where the gem already stands, so the
// first step has no height difference to interpolate over.
void GemAnimator::BuildScreenRoute(const CellList& route) {
    turn_.routeCells = route;
    turn_.screenRoute.clear();
    for (size_t i = 0; i < route.size(); ++i) {
        CGem scratch = CGem::AtCell(0, route[i], AnimState::Resting);
        PlaceGem(scratch);
        turn_.screenRoute.push_back(
            {static_cast<int32_t>(i), scratch.left, scratch.top, scratch.size});
    }
    turn_.savedRoute = turn_.screenRoute;
    if (!turn_.screenRoute.empty()) {
        turn_.waypointTop = turn_.screenRoute.front().top;
        turn_.waypointSize = turn_.screenRoute.front().size;
    }
}

void GemAnimator::StepBounce(float dt) {
    CGem* gem = FirstInState(gems_, AnimState::Selected);
    if (gem == nullptr) {
        return;
    }
    const Bounce next = BounceAfter({gem->scale, turn_.bounceUp != 0}, dt);
    gem->scale = next.scale;
    turn_.bounceUp = next.rising ? 1 : 0;
}

bool GemAnimator::StepMove(float dt) {
    CGem* gem = FirstInState(gems_, AnimState::Moving);
    if (gem != nullptr && !turn_.screenRoute.empty()) {
        const CRoute t = turn_.screenRoute.front();
        // Pixels to cover in this step, shared between the axes by their part of the distance. At
        // scale 0.5 and 0.02 s that is 15 pixels; a waypoint 30 across and 40 down is 50 away,
        // giving steps of 9 and 12.
        const double v = static_cast<double>(viewScale_) * dt * kMoveSpeed;
        const int32_t dx = std::abs(gem->left - t.left);
        const int32_t dy = std::abs(gem->top - t.top);
        const auto dist = static_cast<float>(
            std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
        int32_t stepX = 0;
        int32_t stepY = 0;
        if (dist != 0) {
            stepX = static_cast<int32_t>(dx * v / dist);
            stepY = static_cast<int32_t>(dy * v / dist);
        }
        gem->left = Approach(gem->left, t.left, stepX);
        gem->top = Approach(gem->top, t.top, stepY);
        // The size follows the gem's height between the last waypoint and the next.
        if (t.top == turn_.waypointTop) {
            gem->size = t.size;
        } else {
            // Linear in height, in whole pixels: between top 100 with size 40 and top 200 with
            // size 60, a gem at top 150 gets 60 - 50 * 20 / 100 = 50. Equal tops are handled above
            // because they would divide by zero here.
            gem->size = t.size - (t.top - gem->top) * (t.size - turn_.waypointSize) /
                                     (t.top - turn_.waypointTop);
        }
        // At most one waypoint is reached per step; distance left over is not carried into the
        // next leg.
        if (gem->left == t.left && gem->top == t.top) {
            turn_.waypointTop = t.top;
            turn_.waypointSize = t.size;
            turn_.screenRoute.erase(turn_.screenRoute.begin());
        }
        if (turn_.screenRoute.empty()) {
            gem->state = AnimState::Resting;
        }
    }
    // Sorting swaps records in place, so `gem` may point to a different one afterwards and must
    // not be used below this line.
    SortGemList();
    return !turn_.screenRoute.empty();
}

// Alpha falls linearly, e.g. to 0.75 a quarter of the way through. The division runs only while
// the duration exceeds the elapsed time, so a zero duration removes the gems at once.
bool GemAnimator::StepVanish() {
    const bool running = turn_.duration > turn_.elapsed;
    for (size_t i = 0; i < gems_.size();) {
        if (gems_[i].state != AnimState::Vanishing) {
            ++i;
        } else if (running) {
            gems_[i].alpha = 1 - turn_.elapsed / turn_.duration;
            ++i;
        } else {
            // The next record slides into index `i`, so the index stays put.
            gems_.erase(gems_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return running;
}

// Also puts each Spawned gem back on its cell. StepDrop and StepLift rely on this, since they
// subtract the whole offset each time and it would otherwise pile up from step to step. The result
// is 0 when no gem is Spawned.
int GemAnimator::LowestSpawnedTop() {
    int maxTop = 0;
    for (CGem& gem : gems_) {
        if (gem.state == AnimState::Spawned) {
            PlaceGem(gem);
            maxTop = std::max(maxTop, static_cast<int>(gem.top));
        }
    }
    return maxTop;
}

// All new gems share one offset, so they land together, the lowest starting at the picture's top
// edge. With a lowest top of 600 and scale 0.5, the offset is 225 after 0.25 s and reaches 0 at
// 0.4 s, when the gems already stand on their cells.
bool GemAnimator::StepDrop() {
    const int maxTop = LowestSpawnedTop();
    const auto drop = static_cast<int32_t>(maxTop - turn_.elapsed * kDropSpeed * viewScale_);
    for (CGem& gem : gems_) {
        if (gem.state != AnimState::Spawned) {
            continue;
        }
        if (drop > 0) {
            gem.top -= drop;
        } else {
            gem.state = AnimState::Resting;
        }
    }
    return drop > 0;
}

std::optional<int64_t> MsUntilHiddenLiftEnds(const GemList& gems, float elapsed, int boardSize,
                                             float viewScale) {
    int maxTop = 0;
    bool lifting = false;
    for (const CGem& gem : gems) {
        if (gem.state != AnimState::Spawned) {
            continue;
        }
        if (gem.top + gem.size > 0) {
            return std::nullopt;
        }
        // A copy is placed because the record's own top holds its lifted position, while the end
        // of the lift depends on the resting one.
        CGem resting = gem;
        PlaceGem(resting, boardSize, viewScale);
        maxTop = std::max(maxTop, static_cast<int>(resting.top));
        lifting = true;
    }
    if (!lifting || viewScale <= 0) {
        return std::nullopt;
    }
    // StepLift's rise reaches the clearance at this time; the step that first finds it there
    // ends the lift.
    const double endSeconds = (maxTop + kLiftClearance) / (kDropSpeed * viewScale);
    // Rounded up so that waking does not come before the end, and 0 when that moment has passed.
    // With a lowest top of 250 at scale 0.5 the lift ends at 750 / 1500 = 0.5 s, so 0.25 s into it
    // 250 ms remain.
    return std::max<int64_t>(0, static_cast<int64_t>(std::ceil((endSeconds - elapsed) * 1000.0)));
}

// On the step that returns false the gems stand on their cells again, still in state Spawned,
// because LowestSpawnedTop has placed them and no rise is taken off.
bool GemAnimator::StepLift() {
    const int maxTop = LowestSpawnedTop();
    const auto rise = static_cast<int32_t>(turn_.elapsed * kDropSpeed * viewScale_);
    const bool rising = rise < maxTop + kLiftClearance;
    for (CGem& gem : gems_) {
        if (gem.state == AnimState::Spawned && rising) {
            gem.top -= rise;
        }
    }
    return rising;
}

// A duration of zero or less ends the flight before the division, leaving the gems where they are.
// Otherwise every gem is placed afresh and then shifted, the shift shrinking to 0 inward and
// growing from 0 outward.
bool GemAnimator::StepFly(bool inward) {
    if (turn_.duration <= 0) {
        return false;
    }
    const double reach = pictureWidth_ * kFlyReach;
    const auto d = static_cast<int32_t>(inward ? (1.0f - turn_.elapsed / turn_.duration) * reach
                                               : reach * turn_.elapsed / turn_.duration);
    for (CGem& gem : gems_) {
        PlaceGem(gem);
        if (d > 0) {
            // On a board of 9, columns 0 to 4 use the left side and 5 to 8 the right.
            gem.left += gem.x <= boardSize_ / 2 ? -d : d;
        }
    }
    return turn_.duration > turn_.elapsed;
}

} // namespace orvi
