/*
 * Renders one note as up to three decaying sine partials with a short burst of low-passed noise
 * for the mallet. The pitch sets the decay time, which in turn sets the earliest moment of damping
 * and the buffer length. The frame loop then shapes the partials with attack, decay and damping,
 * and adds the knock, which only its own short arch shapes.
 */
#include "Marimba.h"

#include "Biquad.h"
#include "Rng.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace orvi::audio {

namespace {
constexpr std::array<double, 3> kRatios = {1.0, 3.99, 9.14};
constexpr std::array<double, 3> kLevels = {1.0, 0.32, 0.09};
constexpr std::array<double, 3> kDecayShares = {1.0, 0.28, 0.09};
constexpr double kReferenceHz = 196.0;
constexpr double kBaseDecay = 0.55;
constexpr double kDecayExponent = 0.6;
constexpr double kMinDecay = 0.12;
constexpr double kMaxDecay = 1.1;
constexpr double kAttack = 0.0012;
constexpr double kDampAfterGate = 0.25;
constexpr double kMalletSeconds = 0.004;
constexpr double kMalletCutoff = 2500.0;
constexpr double kMalletLevel = 0.12;
constexpr double kMaxPartialHz = 17000.0;
constexpr double kLevel = 0.6;
constexpr double kTailDb80 = 9.21;
constexpr double kButterworthQ = 0.7071;
} // namespace

StereoBuffer Marimba::Render(const PlayedNote& note) const {
    const double f = note.frequency;
    // Higher notes die sooner: 196 Hz gives 0.55 s and 392 Hz about 0.36 s, with the clamp holding
    // the extremes.
    const double decay =
        std::clamp(kBaseDecay * std::pow(kReferenceHz / f, kDecayExponent), kMinDecay, kMaxDecay);
    // A key released early does not choke the bar; damping waits for at least one decay time.
    const double gate = std::max(note.gate, decay);
    // Either the damping or the decay itself brings the fundamental down by 80 dB before the end.
    // At 196 Hz with a gate of 0.5 s, this is 0.55 + 2.30 = 2.85 s.
    StereoBuffer out =
        StereoBuffer::OfSeconds(std::min(gate, kTailDb80 * decay) + kTailDb80 * kDampAfterGate);
    // Each partial: its frequency, its current level and the per-frame factor it dies by.
    std::array<double, kRatios.size()> freqs{}, levels{}, decays{};
    std::size_t partials = 0;
    for (; partials < kRatios.size() && f * kRatios[partials] < kMaxPartialHz; ++partials) {
        freqs[partials] = f * kRatios[partials];
        // The exponent is the partial's index, so soft notes are duller: velocity 0.5 leaves the
        // first partial alone, halves the second and quarters the third.
        levels[partials] =
            kLevels[partials] * std::pow(note.velocity, static_cast<double>(partials));
        decays[partials] =
            std::exp(-1.0 / (decay * kDecayShares[partials] * StereoBuffer::kSampleRate));
    }
    Rng rng(note.seed);
    Biquad mallet(FilterKind::LowPass, kMalletCutoff, kButterworthQ);
    const std::size_t malletFrames = StereoBuffer::FramesOf(kMalletSeconds);
    const Pan pan(note.pan);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = static_cast<double>(i) / StereoBuffer::kSampleRate;
        double sum = 0.0;
        for (std::size_t p = 0; p < partials; ++p) {
            sum += levels[p] * sine(freqs[p] * t);
            levels[p] *= decays[p];
        }
        const double attack = std::min(1.0, t / kAttack);
        const double damp = t > gate ? std::exp(-(t - gate) / kDampAfterGate) : 1.0;
        double knock = 0.0;
        if (i < malletFrames) {
            const double x = static_cast<double>(i) / static_cast<double>(malletFrames);
            knock = kMalletLevel * std::sin(std::numbers::pi * x) * rng.Bipolar();
        }
        // The filter also runs after the burst, on zeros, so its tail fades instead of being cut.
        knock = mallet.Process(knock);
        out.AddPanned(i, kLevel * note.velocity * (attack * damp * sum + knock), pan);
    }
    return out;
}

} // namespace orvi::audio
