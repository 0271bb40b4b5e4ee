#pragma once

#include "GameSession.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace orvi {

// Runs the game's periodic tick on the user-interface thread. Rather than waking every
// millisecond to learn that the tick is not yet due, it sleeps until the session says the
// next tick is due (for a bouncing selection, when its picture next changes), and not at all
// while nothing can change without the player.
class TickDriver final : public QObject {
    Q_OBJECT

public:
    // `tick` runs one timer call (the session's OnTimer with its repaint) and says whether it
    // ticked; `now` is the session's clock. The session must outlive the driver.
    TickDriver(GameSession& session, std::function<int64_t()> now, std::function<bool()> tick);

    // Starts the periodic tick if it is stopped; also wakes a tick asleep in Idle.
    void Start();
    // Stops the periodic tick until the next Start.
    void Stop();
    // Brings a running tick that sleeps, or waits past the floor, in to the floor, because
    // input changed what the next frame shows; runs it at once when the floor has passed.
    void Wake();
    bool Running() const { return running_; }
    // Whether a tick is due; false while the game sleeps in Idle or the tick is stopped.
    bool Awake() const { return timer_.isActive(); }
    // Milliseconds until the timer next fires; -1 while no tick is due.
    int MsUntilNextTick() const { return timer_.remainingTime(); }

private:
    void Fired();
    void ScheduleNext();

    GameSession& session_;
    std::function<int64_t()> now_;
    std::function<bool()> tick_;
    QTimer timer_;
    bool running_ = false;
    // What a tick does may wake the driver again; that tick already shows it.
    bool ticking_ = false;
};

} // namespace orvi
