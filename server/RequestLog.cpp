#include "RequestLog.h"

#include <ctime>
#include <unistd.h>

namespace orvi::scores {

namespace {

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // strftime has no field for fractions, so the milliseconds within the second are worked out
    // apart: 1500 ms since the epoch leaves 500.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

// Keeps a peer's text on one line whatever it holds.
std::string OneLine(std::string text) {
    for (char& c : text) {
        // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative, and they
        // would turn into '?' too.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return text;
}

} // namespace

RequestLog::RequestLog(std::FILE* stream) : stream_(stream) {}

// The line is appended to piece by piece: chains of `+` on strings set off false -Wrestrict
// warnings in GCC 12 at -O3.
void RequestLog::Write(const RequestRecord& record) {
    std::string line = UtcNow();
    const auto add = [&line](const std::string& piece) {
        line += ' ';
        line += piece;
    };
    add(OneLine(record.peer));
    add(OneLine(record.request));
    if (!record.detail.empty()) {
        add(OneLine(record.detail));
    }
    add(record.httpStatus > 0 ? std::to_string(record.httpStatus) : std::string("-"));
    add(OneLine(record.outcome));
    add(std::to_string(record.duration.count()) + "us");
    WriteLine(line);
}

void RequestLog::Note(const std::string& text) {
    std::string line = UtcNow();
    line += ' ';
    line += OneLine(text);
    WriteLine(line);
}

void RequestLog::WriteLine(const std::string& line) {
    if (stream_ == nullptr) {
        return;
    }
    // One write per line, which the kernel keeps whole, so request threads never wait on each
    // other here.
    std::string text = line;
    text += '\n';
    const ssize_t written = ::write(fileno(stream_), text.data(), text.size());
    static_cast<void>(written);
}

} // namespace orvi::scores
