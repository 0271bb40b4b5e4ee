#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace orvi {

// Turns SIGTERM, SIGINT and SIGHUP (logout, shutdown, Ctrl+C, a closed terminal) into an
// ordinary close on the event loop, so that the game is saved exactly as when the window is
// closed; and saves the game when the program is ended from inside, by exit(), as a display
// library does when its connection breaks. Made before the window and gone after it, so that
// a second signal while the game is being saved cannot end the program half-way.
class TerminationWatcher final : public QObject {
    Q_OBJECT

public:
    explicit TerminationWatcher(QObject* parent = nullptr);
    ~TerminationWatcher() override;

    // What runs on the event loop's thread once a signal has arrived.
    void OnTerminate(std::function<void()> onTerminate);
    // What runs when the program is ended by exit() or quick_exit() while the watcher lives;
    // clear it once the ordinary close has saved the game.
    void OnAbruptExit(std::function<void()> onAbruptExit);

private:
    void Drain();

    std::function<void()> onTerminate_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace orvi
