#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace orvi::test {

// Records what a sound server's sink sends out, through the monitor of that sink, and knows when
// each recorded frame went out on this process's steady clock. The recording client asks for a
// latency longer than a player's, so that the sink's own latency is set by the player as it
// would be by a speaker's; the monitor hears each frame that much before a speaker would.
class MonitorRecorder {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kSampleRate = 48'000;

    // Starts recording `source` of the server the environment names; nothing is recorded when
    // the recording program is missing.
    explicit MonitorRecorder(const std::string& source);
    // Ends the recording program this object started.
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    // Whether the recording program runs.
    bool IsRecording() const { return pid_ > 0; }
    // Frames recorded so far.
    std::int64_t Frames() const;
    // When the first strike of a landing between `from` and `to` went out, judged as in the
    // sound files; none when nothing louder than silence was recorded there.
    std::optional<Clock::time_point> StrikeOnset(Clock::time_point from,
                                                 Clock::time_point to) const;
    // The energy of each whole millisecond that went out between `from` and `to`.
    std::vector<double> MillisecondEnergies(Clock::time_point from, Clock::time_point to) const;

private:
    // One read of the program's output: how many frames had come when it arrived.
    struct Arrival {
        Clock::time_point at;
        std::int64_t frames = 0;
    };

    void Read(int fd);
    // The recorded frame that went out at `time`, and the time frame `frame` went out.
    std::int64_t FrameAt(Clock::time_point time) const;
    Clock::time_point TimeOf(std::int64_t frame) const;
    Clock::duration OffsetNear(std::int64_t frame) const;

    pid_t pid_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::vector<std::int16_t> samples_; // mono
    std::vector<Arrival> arrivals_;
};

} // namespace orvi::test
