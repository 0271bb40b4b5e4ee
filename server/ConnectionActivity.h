#pragma once

#include <atomic>
#include <mutex>

namespace orvi::scores {

// What a stopping server needs to know of one open connection: whether a request is on its way
// in or being answered, and the socket to end under it when it is not.
class ConnectionActivity {
public:
    // A connection on `socket`, idle until its first bytes arrive.
    explicit ConnectionActivity(int socket) : socket_(socket) {}

    // Whether a request is being received or answered.
    bool Busy() const { return busy_; }
    void SetBusy(bool busy) { busy_ = busy; }

    // Ends the connection's reads and writes, unless its socket is closed already.
    void ShutDown();

    // Closes the socket, so that a later ShutDown cannot reach a number used again.
    int Close(int socket);

private:
    std::mutex mutex_;
    int socket_;
    std::atomic<bool> busy_{false};
};

} // namespace orvi::scores
