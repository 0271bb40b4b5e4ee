#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace orvi::scores {

// What one request was and how it ended; never the key, never a name.
struct RequestRecord {
    std::string peer;
    std::string request; // the operation, or the HTTP method and path
    std::string detail;  // e.g. "gameType=3 score=120"
    int httpStatus = 0;  // 0 when no response went out
    std::string outcome; // "ok", or why not
    std::chrono::microseconds duration{0};
};

// One line per request on a stream (standard error under systemd lands in the journal).
class RequestLog {
public:
    // A log writing to `stream`, which stays open; nullptr writes nothing.
    explicit RequestLog(std::FILE* stream);

    // Writes one line for a request, with the time in UTC in front.
    void Write(const RequestRecord& record);

    // Writes one line about the server itself.
    void Note(const std::string& text);

private:
    void WriteLine(const std::string& line);

    std::FILE* stream_;
};

} // namespace orvi::scores
