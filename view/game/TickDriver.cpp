#include "TickDriver.h"

#include <algorithm>

namespace orvi {

TickDriver::TickDriver(GameSession& session, std::function<int64_t()> now,
                       std::function<bool()> tick)
    : session_(session), now_(std::move(now)), tick_(std::move(tick)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TickDriver::Fired);
}

void TickDriver::Start() {
    running_ = true;
    if (!timer_.isActive()) {
        ScheduleNext();
    }
}

void TickDriver::Stop() {
    running_ = false;
    timer_.stop();
}

// Called on every pointer move: the timer is only started again when that brings the tick in.
// Past the floor the tick runs at once: a timer a millisecond away would wake the program a
// second time for each click and each step of the pointer.
void TickDriver::Wake() {
    if (!running_ || ticking_) {
        return;
    }
    const int64_t allowed = session_.MsUntilTickAllowed(now_());
    if (allowed <= 0) {
        timer_.stop();
        Fired();
        return;
    }
    if (!timer_.isActive() || timer_.remainingTime() > allowed) {
        timer_.start(static_cast<int>(allowed));
    }
}

// The first call after a start or a sleep may come at once; the session's own floor then
// keeps the ticks apart.
void TickDriver::ScheduleNext() {
    const int64_t due = session_.MsUntilTickDue(now_());
    timer_.start(static_cast<int>(std::max<int64_t>(1, due)));
}

void TickDriver::Fired() {
    if (!running_) {
        return;
    }
    ticking_ = true;
    const bool ticked = tick_();
    ticking_ = false;
    if (session_.turn.phase == TurnPhase::GameOver) {
        Stop();
        return;
    }
    if (ticked && session_.SleepsUntilInput()) {
        return; // asleep until input wakes the tick again
    }
    if (running_ && !timer_.isActive()) {
        ScheduleNext();
    }
}

} // namespace orvi
