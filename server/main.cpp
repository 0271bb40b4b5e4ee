// orvi-scores: the online high-score service of Orvi 3D.
#include "RequestLog.h"
#include "ScoreServer.h"
#include "ScoreStore.h"
#include "ServerConfig.h"

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

namespace {

// Blocks the stop signals in every thread, so that only the waiter below takes them.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // New threads inherit this mask, so the call must come before any thread starts. A signal sent
    // during start-up stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection the client has closed then fails with EPIPE instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    return signals;
}

} // namespace

// Exits with 2 for bad options, 1 when the database or the listening address fails, and 0
// otherwise.
int main(int argc, char** argv) {
    using namespace orvi::scores;
    const sigset_t stopSignals = BlockStopSignals();
    RequestLog log(stderr);

    std::string error;
    const auto options = ParseServerOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::fprintf(stderr, "orvi-scores: %s (see --help)\n", error.c_str());
        return 2;
    }
    // Answered before the store is opened, so asking for help touches no database.
    if (options->help) {
        std::fputs(ServerHelpText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::fputs(ServerVersionText().c_str(), stdout);
        return 0;
    }
    const auto store = OpenScoreStore(options->config.database, error);
    if (!store) {
        std::fprintf(stderr, "orvi-scores: cannot open the database: %s\n", error.c_str());
        return 1;
    }
    ScoreServer server(options->config, *store, log);
    if (!server.Listen(error)) {
        std::fprintf(stderr, "orvi-scores: %s\n", error.c_str());
        return 1;
    }
    // The port comes from the server because a configured 0 is replaced by a free one.
    log.Note("listening on " + options->config.listen + ":" + std::to_string(server.Port()) +
             (options->config.publishingKey.empty() ? ", publications closed" : ""));

    // Started only after the last early return: destroying a thread that was never joined would
    // terminate the program.
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        log.Note(signal == SIGTERM ? "SIGTERM: stopping" : "SIGINT: stopping");
        server.Stop();
    });
    server.Run();
    // Run ends only after a signal, so the waiter has already returned.
    waiter.join();
    log.Note("stopped");
    return 0;
}
