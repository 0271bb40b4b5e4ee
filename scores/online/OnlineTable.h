#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace orvi {

// How a call to the online high-score service ended.
enum class ServiceOutcome {
    Done,        // the service answered the call as asked
    Unreachable, // no connection, one whose certificate does not prove the service, no answer
    TimedOut,    // a network operation stayed silent too long, or the call took too long
    Refused,     // an HTTP status other than 200 or 500
    Fault,       // HTTP 500 with a SOAP fault
    Malformed,   // an answer that is not the expected message, too large, or hostile
};

// One entry of an online table, as the service sent it.
struct OnlineEntry {
    std::optional<QString> name; // absent when the service sent a nil name
    int highScore = 0;
};

// The online table of one game type, or why it could not be fetched.
struct OnlineTable {
    ServiceOutcome outcome = ServiceOutcome::Unreachable;
    std::vector<OnlineEntry> entries; // in the service's order; empty unless fetched

    // Whether the table came back; an empty fetched table is not a failed fetch.
    bool Fetched() const { return outcome == ServiceOutcome::Done; }
};

} // namespace orvi
