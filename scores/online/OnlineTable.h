#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

namespace orvi {

// How a call to the online high-score service ended.
enum class ServiceOutcome {
    Done,        // the service answered the call as asked
    Unreachable, // no connection, one whose certificate does not prove the service, or one
                 // that ended or stayed silent before the whole request went out
    TimedOut,    // the request went out, then the service stayed silent too long or the call
                 // took too long: whether the service acted on it is not known
    Lost,        // the request went out, then the connection ended before the whole answer:
                 // whether the service acted on it is not known
    Refused,     // an HTTP status other than 200 or 500, or a redirect that is not followed
    Fault,       // HTTP 500 with a SOAP fault
    Malformed,   // an answer that is not HTTP or not the expected message, or hostile
};

// One entry of an online table, as the service sent it.
struct OnlineEntry {
    std::optional<QString> name; // absent when the service sent a nil name
    int highScore = 0;
};

// The online table of one game type, or why it could not be fetched.
struct OnlineTable {
    ServiceOutcome outcome = ServiceOutcome::Unreachable;
    std::vector<OnlineEntry> entries; // the first ones in the service's order; empty unless fetched
    std::size_t count = 0;            // how many entries the service sent in all

    // Whether the table came back; an empty fetched table is not a failed fetch.
    bool Fetched() const { return outcome == ServiceOutcome::Done; }
};

} // namespace orvi
