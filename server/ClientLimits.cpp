/*
 * Counts open connections and meters publications per address, with one mutex guarding all the
 * counts. AdmitConnection and ReleaseConnection form a pair: release exactly once for each
 * admitted connection, and not for a refused one. Publications draw on a per-address allowance
 * that is refilled from the time passed since its last use, so no timer is needed.
 */
#include "ClientLimits.h"

#include <algorithm>

namespace orvi::scores {

namespace {

// Addresses remembered for publications before the ones with a full allowance are dropped.
constexpr std::size_t kRememberedAddresses = 4096;

// With perMinute 6 and 2 left, 20 seconds add 2 and give 4; after a full minute the result is
// capped at 6.
double Refilled(double left, double perMinute, ClientLimits::Clock::duration elapsed) {
    const double minutes = std::chrono::duration<double, std::ratio<60>>(elapsed).count();
    return std::min(perMinute, left + minutes * perMinute);
}

} // namespace

ClientLimits::ClientLimits(Settings settings) : settings_(settings) {}

bool ClientLimits::AdmitConnection(const std::string& address) {
    std::lock_guard lock(mutex_);
    if (settings_.maxConnections > 0 && connections_ >= settings_.maxConnections) {
        return false;
    }
    int& fromAddress = connectionsByAddress_[address];
    if (settings_.maxConnectionsPerAddress > 0 &&
        fromAddress >= settings_.maxConnectionsPerAddress) {
        if (fromAddress == 0) {
            connectionsByAddress_.erase(address);
        }
        return false;
    }
    ++fromAddress;
    ++connections_;
    return true;
}

void ClientLimits::ReleaseConnection(const std::string& address) {
    std::lock_guard lock(mutex_);
    const auto found = connectionsByAddress_.find(address);
    if (found == connectionsByAddress_.end()) {
        return;
    }
    --connections_;
    // Dropping an address at zero keeps the map no larger than the number of open connections.
    if (--found->second == 0) {
        connectionsByAddress_.erase(found);
    }
}

bool ClientLimits::AdmitPublication(const std::string& address, Clock::time_point now) {
    if (settings_.publicationsPerMinute <= 0) {
        return true;
    }
    const auto perMinute = static_cast<double>(settings_.publicationsPerMinute);
    std::lock_guard lock(mutex_);
    // An allowance that has refilled completely equals the one a new address gets, so forgetting
    // it changes no later decision.
    if (allowances_.size() >= kRememberedAddresses) {
        ForgetFullAllowances(now);
    }
    auto [found, added] = allowances_.try_emplace(address, Allowance{perMinute, now});
    Allowance& allowance = found->second;
    if (!added) {
        allowance.left = Refilled(allowance.left, perMinute, now - allowance.updated);
        allowance.updated = now;
    }
    // A refusal takes nothing and keeps the refilled fraction, so 0.4 can still grow into a whole
    // publication.
    if (allowance.left < 1.0) {
        return false;
    }
    allowance.left -= 1.0;
    return true;
}

void ClientLimits::ForgetFullAllowances(Clock::time_point now) {
    const auto perMinute = static_cast<double>(settings_.publicationsPerMinute);
    std::erase_if(allowances_, [&](const auto& entry) {
        const Allowance& allowance = entry.second;
        return Refilled(allowance.left, perMinute, now - allowance.updated) >= perMinute;
    });
}

} // namespace orvi::scores
