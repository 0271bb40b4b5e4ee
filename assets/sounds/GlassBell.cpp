/*
 * Renders one struck note as a sum of decaying sine partials plus a short burst of high-passed
 * noise for the strike. Render sets up each partial's frequency, level, decay factor and phase,
 * then sums them frame by frame into a buffer sized from the ring time. One generator seeded by
 * the note gives the phases first and the noise after, so the number of partials kept also decides
 * which draws the noise gets.
 */
#include "GlassBell.h"

#include "Biquad.h"
#include "Rng.h"

#include <array>
#include <cmath>
#include <numbers>

namespace orvi::audio {

namespace {
// Partials of a thin glass shell (relative to the fundamental), their levels and how much
// sooner each dies.
constexpr std::array<double, 6> kRatios = {1.0, 1.0017, 2.405, 4.12, 5.93, 8.11};
constexpr std::array<double, 6> kLevels = {1.0, 0.45, 0.42, 0.22, 0.12, 0.06};
constexpr std::array<double, 6> kDecayShares = {1.0, 0.9, 0.55, 0.3, 0.18, 0.11};
constexpr std::size_t kUpperPartials = 2; // the partials from here on are scaled by sparkle
constexpr double kMaxPartialHz = 18500.0;
constexpr double kAttack = 0.0006;
constexpr double kTickSeconds = 0.0015;
constexpr double kTickCutoff = 4000.0;
constexpr double kTickLevel = 0.35;
constexpr double kTickQ = 0.7;
// exp(-8.06) is about 0.000316, or -70 dB, so a ring of 0.5 s gives a buffer of 4.03 s.
constexpr double kTailDb70 = 8.06;
constexpr double kLevel = 0.35;
} // namespace

GlassBell::GlassBell(double ring, double sparkle) : ring(ring), sparkle(sparkle) {}

StereoBuffer GlassBell::Render(const PlayedNote& note) const {
    StereoBuffer out = StereoBuffer::OfSeconds(kTailDb70 * ring);
    std::array<double, kRatios.size()> freqs{}, levels{}, decays{}, phases{};
    Rng rng(note.seed);
    std::size_t partials = 0;
    // The ratios rise, so the first partial past the limit ends the list: at 2637 Hz the sixth
    // would lie at 21386 Hz, and five are kept.
    for (; partials < kRatios.size() && note.frequency * kRatios[partials] < kMaxPartialHz;
         ++partials) {
        const double weight = partials >= kUpperPartials ? sparkle : 1.0;
        freqs[partials] = note.frequency * kRatios[partials];
        levels[partials] = kLevels[partials] * weight;
        decays[partials] =
            std::exp(-1.0 / (ring * kDecayShares[partials] * StereoBuffer::kSampleRate));
        phases[partials] = rng.Uniform();
    }
    Biquad tickFilter(FilterKind::HighPass, kTickCutoff, kTickQ);
    const std::size_t tickFrames = StereoBuffer::FramesOf(kTickSeconds);
    const Pan pan(note.pan);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = static_cast<double>(i) / StereoBuffer::kSampleRate;
        double sum = 0.0;
        for (std::size_t p = 0; p < partials; ++p) {
            sum += levels[p] * sine(freqs[p] * t + phases[p]);
            levels[p] *= decays[p];
        }
        double tick = 0.0;
        if (i < tickFrames) {
            const double x = static_cast<double>(i) / static_cast<double>(tickFrames);
            tick = kTickLevel * sparkle * std::sin(std::numbers::pi * x) * rng.Bipolar();
        }
        // Random phases let the sum start away from zero, so it is ramped up to avoid a step.
        const double attack = std::min(1.0, t / kAttack);
        out.AddPanned(i, kLevel * note.velocity * (attack * sum + tickFilter.Process(tick)), pan);
    }
    // The last few milliseconds close to silence so the cut is not heard.
    out.FadeOut(StereoBuffer::FramesOf(ring * 0.5));
    return out;
}

} // namespace orvi::audio
