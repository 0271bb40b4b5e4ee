#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace orvi {

// Turns SIGTERM and SIGINT (logout, shutdown, Ctrl+C in a terminal) into an ordinary close
// on the event loop, so that the game is saved exactly as when the window is closed.
class TerminationWatcher final : public QObject {
    Q_OBJECT

public:
    // `onTerminate` runs on the event loop's thread once a signal has arrived.
    explicit TerminationWatcher(std::function<void()> onTerminate, QObject* parent = nullptr);
    ~TerminationWatcher() override;

private:
    void Drain();

    std::function<void()> onTerminate_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace orvi
