#include "TerminationWatcher.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvi {

namespace {

constexpr std::array<int, 3> kTerminationSignals = {SIGTERM, SIGINT, SIGHUP};

// A signal handler may only write to a descriptor; the event loop reads the other end. The
// pair is process-wide by nature, as signal dispositions are.
int signalPipe[2] = {-1, -1};

// What exit() must still do, process-wide as the exit handlers are; registered once.
std::function<void()> abruptExit;

extern "C" void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

extern "C" void OnAbruptExitHandler() {
    if (abruptExit) {
        // Taken out first, so that an exit from inside it cannot run it twice.
        const std::function<void()> run = std::move(abruptExit);
        abruptExit = nullptr;
        run();
    }
}

void RegisterExitHandlers() {
    static const bool registered = [] {
        std::atexit(OnAbruptExitHandler);
        std::at_quick_exit(OnAbruptExitHandler);
        return true;
    }();
    (void)registered;
}

} // namespace

TerminationWatcher::TerminationWatcher(QObject* parent) : QObject(parent) {
    // A write to a display connection that broke must fail, not end the program unsaved.
    std::signal(SIGPIPE, SIG_IGN);
    RegisterExitHandlers();
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        return;
    }
    // Neither end may ever block: the handler must not stall, the drain must stop when empty.
    ::fcntl(signalPipe[0], F_SETFL, O_NONBLOCK);
    ::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationWatcher::Drain);

    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kTerminationSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

// The program is ending: a late signal is ignored rather than allowed to cut the end short.
TerminationWatcher::~TerminationWatcher() {
    abruptExit = nullptr;
    for (const int signal : kTerminationSignals) {
        std::signal(signal, SIG_IGN);
    }
    notifier_.reset();
    for (int& fd : signalPipe) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
}

void TerminationWatcher::OnTerminate(std::function<void()> onTerminate) {
    onTerminate_ = std::move(onTerminate);
}

void TerminationWatcher::OnAbruptExit(std::function<void()> onAbruptExit) {
    abruptExit = std::move(onAbruptExit);
}

void TerminationWatcher::Drain() {
    char buffer[16];
    while (::read(signalPipe[1], buffer, sizeof buffer) > 0) {
    }
    if (onTerminate_) {
        onTerminate_();
    }
}

} // namespace orvi
