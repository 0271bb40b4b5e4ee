/*
 * Records a sound source through a parec child process and answers questions about the recording
 * in steady clock time. A reader thread appends the mono 16-bit samples from the child's pipe and
 * notes when each read came and how many frames there were by then. The queries turn clock times
 * into frame numbers and back through those notes. Samples and notes share one mutex: the public
 * queries take it, and the private conversions rely on their caller holding it.
 */
#include "MonitorRecorder.h"

#include "LandingStrike.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orvi::test {

namespace {

constexpr std::int64_t kFramesPerMillisecond = MonitorRecorder::kSampleRate / 1000;
// How far from a frame the reads that date it may lie: a late read only makes a frame look
// later, so the earliest-looking of the reads in a second dates it best, and a sink that
// slipped long before or after does not count.
constexpr std::int64_t kDatingFrames = MonitorRecorder::kSampleRate;

// Multiplying before dividing keeps the fraction of a nanosecond per frame from being lost on
// every frame.
std::chrono::nanoseconds FramesAsTime(std::int64_t frames) {
    return std::chrono::nanoseconds(frames * 1'000'000'000 / MonitorRecorder::kSampleRate);
}

} // namespace

MonitorRecorder::MonitorRecorder(const std::string& source) {
    std::array<int, 2> pipeEnds{};
    // Close-on-exec keeps both pipe ends from leaking into child processes; the copy that adddup2
    // makes on standard output does not carry the flag, so parec can still write to it.
    if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const std::string device = "--device=" + source;
    const std::string rate = "--rate=" + std::to_string(kSampleRate);
    std::vector<std::string> words = {"parec",
                                      "--raw",
                                      device,
                                      rate,
                                      "--channels=1",
                                      "--format=s16le",
                                      "--latency-msec=100",
                                      "--client-name=orvi-monitor"};
    // These pointers reach into the strings of `words`, which must stay unchanged until the spawn
    // has returned.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, "parec", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child now holds the only write end. If this copy stayed open, the reader would never see
    // the end of the stream and the destructor's join would hang.
    close(pipeEnds[1]);
    if (failed != 0) {
        close(pipeEnds[0]);
        return;
    }
    pid_ = pid;
    // From here the thread owns the read end and closes it once Read returns.
    reader_ = std::thread([this, fd = pipeEnds[0]] {
        Read(fd);
        close(fd);
    });
}

MonitorRecorder::~MonitorRecorder() {
    // The order matters: ending the child closes the pipe's write end, which makes the blocked
    // read return 0, and only then can the reader be joined. The wait also reaps the child.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (reader_.joinable()) {
        reader_.join();
    }
}

void MonitorRecorder::Read(int fd) {
    std::vector<char> buffer(1 << 16);
    // A read may end in the middle of a sample. With 5 bytes at hand, two samples are stored and
    // the odd byte waits here for the next read.
    std::vector<char> carry;
    for (;;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return;
        }
        // Taken before the lock, so that a query holding the mutex does not make the read look
        // later than it was.
        const Clock::time_point at = Clock::now();
        carry.insert(carry.end(), buffer.begin(), buffer.begin() + got);
        const std::size_t whole = carry.size() / sizeof(std::int16_t);
        const std::lock_guard lock(mutex_);
        const std::size_t first = samples_.size();
        samples_.resize(first + whole);
        std::memcpy(samples_.data() + first, carry.data(), whole * sizeof(std::int16_t));
        carry.erase(carry.begin(),
                    carry.begin() + static_cast<std::ptrdiff_t>(whole * sizeof(std::int16_t)));
        // The count is the running total including this read, so it dates the last frame of the
        // read.
        arrivals_.push_back({at, static_cast<std::int64_t>(samples_.size())});
    }
}

std::int64_t MonitorRecorder::Frames() const {
    const std::lock_guard lock(mutex_);
    return static_cast<std::int64_t>(samples_.size());
}

// A frame came with the read that followed it; the earliest of those reads, less the frames
// that came with it after this one, is the nearest to when it went out.
MonitorRecorder::Clock::duration MonitorRecorder::OffsetNear(std::int64_t frame) const {
    // The offset is the clock time at which frame 0 would have gone out, judged by one read. If
    // totals of one and two seconds of frames arrive at 11.2 s and 12.1 s, the offsets are 10.2 s
    // and 10.1 s, and the smaller one wins as the less delayed.
    std::optional<Clock::duration> best;
    for (const Arrival& arrival : arrivals_) {
        if (arrival.frames < frame || arrival.frames > frame + kDatingFrames) {
            continue;
        }
        const Clock::duration offset =
            arrival.at.time_since_epoch() -
            std::chrono::duration_cast<Clock::duration>(FramesAsTime(arrival.frames));
        best = best ? std::min(*best, offset) : offset;
    }
    // No read falls in the window when the frame lies beyond the recording's end, so the latest
    // read stands in. With no reads at all the offset is zero.
    if (!best && !arrivals_.empty()) {
        const Arrival& last = arrivals_.back();
        best = last.at.time_since_epoch() -
               std::chrono::duration_cast<Clock::duration>(FramesAsTime(last.frames));
    }
    return best.value_or(Clock::duration::zero());
}

MonitorRecorder::Clock::time_point MonitorRecorder::TimeOf(std::int64_t frame) const {
    return Clock::time_point(OffsetNear(frame) +
                             std::chrono::duration_cast<Clock::duration>(FramesAsTime(frame)));
}

std::int64_t MonitorRecorder::FrameAt(Clock::time_point time) const {
    const auto framesOf = [](Clock::duration d) {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count() * kSampleRate /
               1'000'000'000;
    };
    // The offset can shift during a recording, so the one at the start gives only a rough frame,
    // and the offset near that frame gives the final one.
    const std::int64_t guess = framesOf(time.time_since_epoch() - OffsetNear(0));
    const std::int64_t frame = framesOf(time.time_since_epoch() - OffsetNear(guess));
    // The upper bound is one past the last sample: good as the end of a range, not as an index.
    return std::clamp<std::int64_t>(frame, 0, static_cast<std::int64_t>(samples_.size()));
}

std::optional<MonitorRecorder::Clock::time_point>
MonitorRecorder::StrikeOnset(Clock::time_point from, Clock::time_point to) const {
    // Held until the return, since the reader may move the samples to new memory when it appends.
    const std::lock_guard lock(mutex_);
    const std::int64_t begin = FrameAt(from);
    const auto count = static_cast<std::size_t>(std::max<std::int64_t>(0, FrameAt(to) - begin));
    const Strike strike = FirstStrike(count, kFramesPerMillisecond, [&](std::size_t f) {
        const double v = samples_[static_cast<std::size_t>(begin) + f];
        return v * v;
    });
    // Rounding and dither stay below a few steps of the sample scale.
    constexpr double kSilence = 16.0 * 16.0 * kFramesPerMillisecond;
    // The threshold equals the summed squares of one millisecond at a constant amplitude of 16; a
    // stretch no louder than that counts as having no strike.
    if (strike.loudest <= kSilence) {
        return std::nullopt;
    }
    return TimeOf(begin + static_cast<std::int64_t>(strike.frame));
}

std::vector<double> MonitorRecorder::MillisecondEnergies(Clock::time_point from,
                                                         Clock::time_point to) const {
    const std::lock_guard lock(mutex_);
    std::vector<double> energies;
    // Only whole milliseconds are summed, so a range of 2.5 ms yields two values and one shorter
    // than a millisecond yields none. The condition also keeps each index inside the recording,
    // because FrameAt is clamped to its length.
    for (std::int64_t ms = FrameAt(from); ms + kFramesPerMillisecond <= FrameAt(to);
         ms += kFramesPerMillisecond) {
        double sum = 0.0;
        for (std::int64_t i = ms; i < ms + kFramesPerMillisecond; ++i) {
            const double v = samples_[static_cast<std::size_t>(i)];
            sum += v * v;
        }
        energies.push_back(sum);
    }
    return energies;
}

} // namespace orvi::test
