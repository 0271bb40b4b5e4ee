#include "ScoreServer.h"

#include "ScoreService.h"

#include <chrono>
#include <sys/socket.h>
#include <thread>

namespace orvi::scores {

namespace {

// How often the accept loop looks whether it should stop, in microseconds (gSOAP takes a
// negative timeout as microseconds).
constexpr int kAcceptPollUs = 200000;
// How long to back off when accept fails, e.g. when the process is out of file descriptors.
constexpr auto kAcceptBackoff = std::chrono::milliseconds(50);
// Requests one kept-alive connection may make before it is closed.
constexpr int kRequestsPerConnection = 100;

// A gSOAP timeout: whole seconds where they fit, which is also what the Keep-Alive header
// shows, and negative microseconds otherwise.
int SoapTimeout(int milliseconds) {
    return milliseconds % 1000 == 0 ? milliseconds / 1000 : -1000 * milliseconds;
}

} // namespace

ScoreServer::ScoreServer(ServerConfig config, ScoreStore& store, RequestLog& log)
    : config_(std::move(config)), store_(store), log_(log), key_(config_.publishingKey),
      limits_({config_.maxConnections, config_.maxConnectionsPerAddress,
               config_.publicationsPerMinute}),
      listener_(soap_new()) {
    // UTF-8 in and out, and keep-alive for clients that ask for it. The operations' answers are
    // written by the service itself (ScoreService::SendAnswer), in the service namespace by
    // default and without a prefix, as the game writes its requests.
    soap_set_imode(listener_, SOAP_C_UTFSTRING | SOAP_IO_KEEPALIVE | SOAP_XML_STRICT);
    soap_set_omode(listener_, SOAP_C_UTFSTRING | SOAP_IO_KEEPALIVE);
    listener_->bind_flags = SO_REUSEADDR;
    listener_->accept_timeout = -kAcceptPollUs;
    ApplyLimits(listener_);
}

ScoreServer::~ScoreServer() {
    soap_destroy(listener_);
    soap_end(listener_);
    soap_free(listener_);
}

void ScoreServer::ApplyLimits(struct soap* connection) const {
    connection->recv_timeout = SoapTimeout(config_.idleTimeoutMs);
    connection->send_timeout = SoapTimeout(config_.requestTimeoutMs);
    connection->transfer_timeout = SoapTimeout(config_.requestTimeoutMs);
    connection->recv_maxlength = static_cast<ULONG64>(config_.maxRequestBytes);
    connection->max_keep_alive = kRequestsPerConnection;
}

bool ScoreServer::Listen(std::string& error) {
    const SOAP_SOCKET socket =
        soap_bind(listener_, config_.listen.c_str(), config_.port, SOMAXCONN);
    if (!soap_valid_socket(socket)) {
        error = "cannot listen on " + config_.listen + ":" + std::to_string(config_.port);
        return false;
    }
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    port_ =
        ntohs(address.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&address)->sin6_port
                                            : reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    return true;
}

void ScoreServer::Stop() {
    stopping_ = true;
}

void ScoreServer::Run() {
    while (!stopping_) {
        Accept();
    }
    soap_closesocket(listener_->master);
    listener_->master = SOAP_INVALID_SOCKET;
    Drain();
}

void ScoreServer::Accept() {
    const SOAP_SOCKET socket = soap_accept(listener_);
    if (!soap_valid_socket(socket)) {
        if (listener_->errnum != 0) {
            std::this_thread::sleep_for(kAcceptBackoff);
        }
        return;
    }
    std::string peer = listener_->host;
    if (!limits_.AdmitConnection(peer)) {
        soap_closesocket(socket);
        listener_->socket = SOAP_INVALID_SOCKET;
        log_.Write({peer, "connect", "", 0, "refused: too many connections", {}});
        return;
    }
    struct soap* connection = soap_copy(listener_);
    listener_->socket = SOAP_INVALID_SOCKET;
    if (connection == nullptr) {
        soap_closesocket(socket);
        limits_.ReleaseConnection(peer);
        return;
    }
    std::lock_guard lock(mutex_);
    ConnectionActivity& activity = open_.emplace_back(socket);
    try {
        std::thread(&ScoreServer::Serve, this, connection, peer, std::ref(activity)).detach();
    } catch (const std::system_error&) {
        // Out of threads: this client is turned away, the server goes on.
        open_.pop_back();
        soap_force_closesock(connection);
        soap_free(connection);
        limits_.ReleaseConnection(peer);
        log_.Write({peer, "connect", "", 0, "refused: no thread to serve it", {}});
    }
}

void ScoreServer::Serve(struct soap* connection, std::string peer, ConnectionActivity& activity) {
    {
        ServiceContext context{config_,
                               store_,
                               key_,
                               limits_,
                               log_,
                               stopping_,
                               config_.listen + ":" + std::to_string(port_)};
        ScoreService service(connection, context, activity, peer);
        service.serve();
        service.destroy();
    }
    soap_free(connection);
    limits_.ReleaseConnection(peer);
    std::lock_guard lock(mutex_);
    open_.remove_if([&](const ConnectionActivity& entry) { return &entry == &activity; });
    closed_.notify_all();
}

void ScoreServer::Drain() {
    std::unique_lock lock(mutex_);
    if (!open_.empty()) {
        log_.Note("stopping: waiting for " + std::to_string(open_.size()) + " connections");
    }
    lock.unlock();
    CloseConnections(true);
    lock.lock();
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(config_.shutdownGraceMs);
    while (!open_.empty() && std::chrono::steady_clock::now() < deadline) {
        // A connection that finished a request and waits for the next one is closed too.
        lock.unlock();
        CloseConnections(true);
        lock.lock();
        closed_.wait_for(lock, std::chrono::milliseconds(20));
    }
    lock.unlock();
    CloseConnections(false);
    lock.lock();
    closed_.wait(lock, [this] { return open_.empty(); });
}

void ScoreServer::CloseConnections(bool idleOnly) {
    std::lock_guard lock(mutex_);
    for (ConnectionActivity& activity : open_) {
        if (!idleOnly || !activity.Busy()) {
            activity.ShutDown();
        }
    }
}

} // namespace orvi::scores
