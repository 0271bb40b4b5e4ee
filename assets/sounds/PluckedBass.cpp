#include "PluckedBass.h"

#include "Biquad.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

namespace orvi::audio {

namespace {
constexpr double kRingSeconds = 1.0;
constexpr double kDampSeconds = 0.06;
constexpr double kTailSeconds = 0.4;
constexpr double kExcitationCutoff = 700.0;
constexpr double kOutputCutoff = 1000.0;
constexpr double kButterworthQ = 0.7071;
constexpr double kSubLevel = 0.55;
constexpr double kSubDecay = 0.7;
constexpr double kSubAttack = 0.004;
constexpr double kLevel = 0.55;
constexpr double kLoopDelayOffset = 0.5; // the two-point average delays by half a frame
} // namespace

StereoBuffer PluckedBass::Render(const PlayedNote& note) const {
    const double rate = StereoBuffer::kSampleRate;
    const auto period = static_cast<std::size_t>(
        std::max(2.0, std::round(rate / note.frequency - kLoopDelayOffset)));
    // The excitation: low-passed noise with its average removed, so the string holds no offset.
    Rng rng(note.seed);
    Biquad soften(FilterKind::LowPass, kExcitationCutoff * (0.6 + 0.4 * note.velocity),
                  kButterworthQ);
    std::vector<double> line(period);
    for (double& s : line) {
        s = soften.Process(rng.Bipolar());
    }
    const double mean =
        std::accumulate(line.begin(), line.end(), 0.0) / static_cast<double>(period);
    for (double& s : line) {
        s -= mean;
    }
    // Per-period losses that make the string ring for kRingSeconds, or stop when damped.
    const double ringLoss = std::exp(-1.0 / (kRingSeconds * note.frequency));
    const double dampLoss = std::exp(-1.0 / (kDampSeconds * note.frequency));
    StereoBuffer out = StereoBuffer::OfSeconds(note.gate + kTailSeconds);
    const std::size_t gateFrames = StereoBuffer::FramesOf(note.gate);
    // Two stages: a round, woody tone without the buzz of the string's upper partials.
    Biquad tone(FilterKind::LowPass, kOutputCutoff, kButterworthQ);
    Biquad toneAgain = tone;
    const Pan pan(note.pan);
    std::size_t at = 0;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double loss = i < gateFrames ? ringLoss : dampLoss;
        const std::size_t next = (at + 1) % period;
        const double current = line[at];
        line[at] = loss * 0.5 * (current + line[next]);
        at = next;
        const double release = i < gateFrames ? 1.0 : std::exp(-(t - note.gate) / kDampSeconds);
        const double sub = kSubLevel * std::min(1.0, t / kSubAttack) * std::exp(-t / kSubDecay) *
                           release * sine(note.frequency * t);
        out.AddPanned(i, kLevel * note.velocity * (toneAgain.Process(tone.Process(current)) + sub),
                      pan);
    }
    out.FadeOut(StereoBuffer::FramesOf(kTailSeconds / 2.0));
    return out;
}

} // namespace orvi::audio
