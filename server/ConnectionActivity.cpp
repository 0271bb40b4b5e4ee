/*
 * Serialises shutdown and close of one socket under a mutex; once Close has run on it, ShutDown
 * does nothing.
 */
#include "ConnectionActivity.h"

#include <sys/socket.h>
#include <unistd.h>

namespace orvi::scores {

void ConnectionActivity::ShutDown() {
    std::lock_guard lock(mutex_);
    if (socket_ >= 0) {
        shutdown(socket_, SHUT_RDWR);
    }
}

int ConnectionActivity::Close(int socket) {
    std::lock_guard lock(mutex_);
    if (socket == socket_) {
        socket_ = -1;
    }
    return close(socket);
}

} // namespace orvi::scores
