#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace orvi::scores {

// How much one client address may ask of the server: open connections, and publications in a
// rolling minute. Each limit of 0 means no limit.
class ClientLimits {
public:
    using Clock = std::chrono::steady_clock;

    struct Settings {
        int maxConnections = 0;
        int maxConnectionsPerAddress = 0;
        int publicationsPerMinute = 0;
    };

    explicit ClientLimits(Settings settings);

    // Counts a new connection from `address`; false, counting nothing, when it is one too many
    // for the server or for that address.
    bool AdmitConnection(const std::string& address);

    // Forgets a connection that AdmitConnection let in.
    void ReleaseConnection(const std::string& address);

    // Counts a publication from `address` at `now`; false when the address has used up its
    // publications for the minute.
    bool AdmitPublication(const std::string& address, Clock::time_point now);

private:
    // The publications an address may still make, refilled steadily over a minute.
    struct Allowance {
        double left = 0;
        Clock::time_point updated;
    };

    void ForgetFullAllowances(Clock::time_point now);

    Settings settings_;
    std::mutex mutex_;
    int connections_ = 0;
    std::map<std::string, int> connectionsByAddress_;
    std::map<std::string, Allowance> allowances_;
};

} // namespace orvi::scores
