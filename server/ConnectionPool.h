#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// Database connections handed to one request at a time and kept for the next.

namespace orvi::scores {

template <class Connection>
class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<Connection>()>;

    // A connection held by one request; it goes back to the pool when the lease ends.
    class Lease {
    public:
        Lease(ConnectionPool* pool, std::unique_ptr<Connection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        Lease(Lease&&) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (connection_) {
                pool_->Return(std::move(connection_));
            }
        }

        // Whether a connection could be had.
        explicit operator bool() const { return connection_ != nullptr; }

        // The leased connection.
        Connection& operator*() const { return *connection_; }
        Connection* operator->() const { return connection_.get(); }

        // Drops a connection that failed instead of handing it to the next request.
        void Discard() { connection_.reset(); }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<Connection> connection_;
    };

    // A pool that opens connections with `factory` and keeps at most `idleLimit` unused ones.
    ConnectionPool(Factory factory, std::size_t idleLimit)
        : factory_(std::move(factory)), idleLimit_(idleLimit) {}

    // An idle connection, or a new one; an empty lease when none can be opened.
    Lease Acquire() {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                auto connection = std::move(idle_.back());
                idle_.pop_back();
                return Lease(this, std::move(connection));
            }
        }
        return Lease(this, factory_());
    }

private:
    void Return(std::unique_ptr<Connection> connection) {
        std::lock_guard lock(mutex_);
        if (idle_.size() < idleLimit_) {
            idle_.push_back(std::move(connection));
        }
    }

    Factory factory_;
    std::size_t idleLimit_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

} // namespace orvi::scores
