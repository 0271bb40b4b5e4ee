/*
 * Renders a held note as three detuned saws, each with its own phase and place in the stereo
 * field, summed per side and then low-passed. The note's seed sets the starting phases and the
 * filter's wobble, in that order of draws, so equal notes sound the same. The envelope sets both
 * the level and how far the buffer runs past the gate.
 */
#include "SoftPad.h"

#include "Biquad.h"
#include "Envelope.h"
#include "Rng.h"

#include <array>
#include <cmath>

namespace orvi::audio {

namespace {
// Offsets from the note's pitch: at 440 Hz the voices lie near 437.7, 440 and 442.0 Hz, and beat
// slowly against each other.
constexpr std::array<double, 3> kDetuneCents = {-9.0, 0.0, 8.0};
constexpr std::array<double, 3> kPans = {-0.7, 0.0, 0.7};
constexpr double kCentsPerOctave = 1200.0;
constexpr double kFilterQ = 0.6;
constexpr double kLevel = 0.12;
constexpr double kVibratoHz = 0.35;
constexpr double kCutoffWobble = 0.08;
constexpr double kTwoPi = 6.283185307179586;
// A centred note has 0.7071 on each side, which this brings back to 1.
constexpr double kPanCompensation = 1.4142135623730951; // the pan law leaves the centre 3 dB down

// A saw with its jump smoothed over one sample on each side (polyBLEP), so it does not alias.
double PolyBlep(double phase, double step) {
    // Returns a correction to subtract from the plain saw. Just after the jump it rises from -1 to
    // 0: at phase 0 the saw is -1, and -1 - (-1) gives 0.
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1.0;
    }
    // Just before the jump it climbs from 0 to 1, pulling the saw's top down to 0 so that both
    // sides meet.
    if (phase > 1.0 - step) {
        const double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}
} // namespace

SoftPad::SoftPad(double cutoff, double attack, double release)
    : cutoff(cutoff), attack(attack), release(release) {}

StereoBuffer SoftPad::Render(const PlayedNote& note) const {
    const Envelope amp(attack, 1.0, 1.0, release);
    StereoBuffer out = StereoBuffer::OfSeconds(note.gate + amp.Tail());
    Rng rng(note.seed);
    std::array<double, 3> phases{}, steps{};
    std::array<Pan, 3> pans = {Pan(kPans[0]), Pan(kPans[1]), Pan(kPans[2])};
    for (std::size_t v = 0; v < phases.size(); ++v) {
        phases[v] = rng.Uniform();
        steps[v] = note.frequency * std::pow(2.0, kDetuneCents[v] / kCentsPerOctave) /
                   StereoBuffer::kSampleRate;
    }
    Biquad left(FilterKind::LowPass, cutoff, kFilterQ);
    Biquad right = left;
    const double wobblePhase = rng.Uniform() * kTwoPi;
    const Pan pan(note.pan);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = static_cast<double>(i) / StereoBuffer::kSampleRate;
        double l = 0.0, r = 0.0;
        for (std::size_t v = 0; v < phases.size(); ++v) {
            const double saw = 2.0 * phases[v] - 1.0 - PolyBlep(phases[v], steps[v]);
            l += saw * pans[v].left;
            r += saw * pans[v].right;
            phases[v] += steps[v];
            // PolyBlep needs a phase in [0, 1). Subtracting 1 rather than resetting to 0 keeps the
            // overshoot, and with it the pitch.
            if (phases[v] >= 1.0) {
                phases[v] -= 1.0;
            }
        }
        // A slow breathing of the filter keeps the held chord alive.
        if (i % 64 == 0) {
            // The corner moves 8% either way, 920 to 1080 Hz for a cutoff of 1000, over nearly
            // three seconds a cycle. That is slow enough to redesign the filters only every 64
            // frames.
            const double c =
                cutoff * (1.0 + kCutoffWobble * std::sin(kTwoPi * kVibratoHz * t + wobblePhase));
            left.Design(FilterKind::LowPass, c, kFilterQ);
            right.Design(FilterKind::LowPass, c, kFilterQ);
        }
        const double level = kLevel * note.velocity * amp.At(t, note.gate);
        // The note's pan weighs the two finished sides against each other, so the voices keep
        // their own spread.
        out.Add(i, level * pan.left * kPanCompensation * left.Process(l),
                level * pan.right * kPanCompensation * right.Process(r));
    }
    return out;
}

} // namespace orvi::audio
