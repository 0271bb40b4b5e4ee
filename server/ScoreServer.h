#pragma once

#include "ClientLimits.h"
#include "ConnectionActivity.h"
#include "PublishingKey.h"
#include "RequestLog.h"
#include "ScoreStore.h"
#include "ServerConfig.h"

#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <string>

struct soap;

namespace orvi::scores {

// Listens on the configured address and serves each connection on a thread of its own, within
// the configured limits, until it is asked to stop.
class ScoreServer {
public:
    // A server for `store`, writing one line per request to `log`; both outlive it.
    ScoreServer(ServerConfig config, ScoreStore& store, RequestLog& log);
    ~ScoreServer();
    ScoreServer(const ScoreServer&) = delete;
    ScoreServer& operator=(const ScoreServer&) = delete;

    // Binds the configured address and port; false, with the reason in `error`, when it cannot.
    bool Listen(std::string& error);

    // The port listened on, once Listen succeeded.
    int Port() const { return port_; }

    // Accepts and serves connections until Stop, then stops accepting, lets the requests in
    // flight finish within the shutdown grace and returns when every connection is closed.
    void Run();

    // Asks Run to stop; safe from any thread, and more than once.
    void Stop();

private:
    void Accept();
    void Serve(struct soap* connection, std::string peer, ConnectionActivity& activity);
    void Drain();
    void CloseConnections(bool idleOnly);
    void ApplyLimits(struct soap* connection) const;

    ServerConfig config_;
    ScoreStore& store_;
    RequestLog& log_;
    PublishingKey key_;
    ClientLimits limits_;
    std::atomic<bool> stopping_{false};
    struct soap* listener_;
    int port_ = 0;

    std::mutex mutex_;
    std::condition_variable closed_;
    std::list<ConnectionActivity> open_;
};

} // namespace orvi::scores
