/*
 * Synthesises single drum hits as short stereo buffers. The public entry picks a voice by kind,
 * and each voice sizes its buffer, fills it frame by frame from sines, filtered noise or both,
 * then fades the end. No state survives a call: noise generators and filters are locals, so the
 * same kind, velocity and seed give the same samples. Velocity is a plain factor and isn't clamped
 * here.
 */
#include "DrumKit.h"

#include "Biquad.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvi::audio {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kKickSeconds = 0.5;
constexpr double kKickStartHz = 140.0;
constexpr double kKickEndHz = 46.0;
// Time constant in seconds of the pitch drop: after 0.035 s the kick is at 46 + 94 / e, about 81
// Hz.
constexpr double kKickSweep = 0.035;
constexpr double kKickDecay = 0.16;
constexpr double kKickLevel = 0.9;
constexpr double kSnareSeconds = 0.35;
constexpr double kSnareToneHz = 185.0;
constexpr double kSnareToneDecay = 0.045;
constexpr double kSnareToneLevel = 0.6;
constexpr double kSnareNoiseDecay = 0.085;
constexpr double kSnareBandHz = 2200.0;
constexpr double kSnareLevel = 0.5;
constexpr double kSnareCutoff = 7000.0; // keeps the rattle from hissing
constexpr double kHatCutoff = 7500.0;
constexpr double kHatLevel = 0.16;
constexpr double kClosedHatDecay = 0.028;
constexpr double kOpenHatDecay = 0.12;
constexpr double kShakerSeconds = 0.09;
constexpr double kShakerBandHz = 6500.0;
constexpr double kShakerLevel = 0.2;
constexpr double kShakerAttack = 0.012;
constexpr double kShakerDecay = 0.025;
constexpr double kRimSeconds = 0.12;
constexpr double kRimHz = 1650.0;
constexpr double kRimDecay = 0.018;
constexpr double kRimQ = 3.0;
constexpr double kRimToneLevel = 0.7;
constexpr double kRimLevel = 0.25;
// Number of time constants an exponential needs to fall by 70 dB: exp(-8.06) is about 0.0003.
constexpr double kTailDb70 = 8.06;
constexpr double kAttack = 0.0008;
constexpr double kButterworthQ = 0.7071;
constexpr double kBandQ = 0.9;

double Time(std::size_t frame) {
    return static_cast<double>(frame) / StereoBuffer::kSampleRate;
}
// A linear rise from 0 at the first frame to 1 at 0.8 ms, so a hit starts from silence rather than
// with a step; at 0.4 ms it gives 0.5.
double Attack(double t) {
    return std::min(1.0, t / kAttack);
}
} // namespace

StereoBuffer DrumKit::Hit(DrumHit hit, double velocity, std::uint64_t seed) const {
    switch (hit) {
    case DrumHit::Kick:
        // The kick has no noise, so the seed is not passed on.
        return Kick(velocity);
    case DrumHit::Snare:
        return Snare(velocity, seed);
    case DrumHit::ClosedHat:
        // Both hats share one voice; the decay sets the ring as well as the buffer length.
        return Hat(velocity, kClosedHatDecay, seed);
    case DrumHit::OpenHat:
        return Hat(velocity, kOpenHatDecay, seed);
    case DrumHit::Shaker:
        return Shaker(velocity, seed);
    case DrumHit::Rim:
        return Rim(velocity, seed);
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return StereoBuffer();
}

StereoBuffer DrumKit::Kick(double velocity) const {
    StereoBuffer out = StereoBuffer::OfSeconds(kKickSeconds);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = Time(i);
        const double f = kKickEndHz + (kKickStartHz - kKickEndHz) * std::exp(-t / kKickSweep);
        // The pitch changes every frame, so phase is summed step by step; sin(2 pi f t) with a
        // moving f would sweep wrongly.
        phase += kTwoPi * f / StereoBuffer::kSampleRate;
        const double s =
            kKickLevel * velocity * Attack(t) * std::exp(-t / kKickDecay) * std::sin(phase);
        out.Add(i, s, s);
    }
    // At 0.5 s the decay still stands at about 4 % of its level, so the end needs a fade to avoid
    // a click.
    out.FadeOut(out.Frames() / 4);
    return out;
}

StereoBuffer DrumKit::Snare(double velocity, std::uint64_t seed) const {
    StereoBuffer out = StereoBuffer::OfSeconds(kSnareSeconds);
    Rng rng(seed);
    Biquad bandL(FilterKind::BandPass, kSnareBandHz, kBandQ);
    // Copying takes over the coefficients but gives the right side its own memory, so the two
    // noise streams don't mix.
    Biquad bandR = bandL;
    Biquad softL(FilterKind::LowPass, kSnareCutoff, kButterworthQ);
    Biquad softR = softL;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = Time(i);
        const double tone =
            kSnareToneLevel * std::exp(-t / kSnareToneDecay) * std::sin(kTwoPi * kSnareToneHz * t);
        const double noiseEnv = std::exp(-t / kSnareNoiseDecay);
        // Left draws first here, unlike the hat and shaker; swapping the two lines would change
        // the sound of every seed.
        const double l = softL.Process(bandL.Process(rng.Bipolar())) * noiseEnv;
        const double r = softR.Process(bandR.Process(rng.Bipolar())) * noiseEnv;
        const double g = kSnareLevel * velocity * Attack(t);
        // The tone is equal on both sides and sits in the middle, while the separate noises give
        // width.
        out.Add(i, g * (tone + l), g * (tone + r));
    }
    out.FadeOut(out.Frames() / 4);
    return out;
}

StereoBuffer DrumKit::Hat(double velocity, double decay, std::uint64_t seed) const {
    // The length follows the decay: about 0.23 s closed and 0.97 s open.
    StereoBuffer out = StereoBuffer::OfSeconds(kTailDb70 * decay);
    Rng rng(seed);
    Biquad highL(FilterKind::HighPass, kHatCutoff, kButterworthQ);
    Biquad highR = highL;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = Time(i);
        const double g = kHatLevel * velocity * Attack(t) * std::exp(-t / decay);
        // One draw a statement, in the order the sounds were made in: a call's arguments are
        // taken in an order each compiler picks, and every build must write the same sounds.
        const double right = highR.Process(rng.Bipolar());
        const double left = highL.Process(rng.Bipolar());
        out.Add(i, g * left, g * right);
    }
    out.FadeOut(out.Frames() / 4);
    return out;
}

StereoBuffer DrumKit::Shaker(double velocity, std::uint64_t seed) const {
    StereoBuffer out = StereoBuffer::OfSeconds(kShakerSeconds);
    Rng rng(seed);
    Biquad bandL(FilterKind::BandPass, kShakerBandHz, kBandQ);
    Biquad bandR = bandL;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = Time(i);
        // The grains swell for a moment before they settle: a shake, not a tick.
        const double env =
            t < kShakerAttack ? t / kShakerAttack : std::exp(-(t - kShakerAttack) / kShakerDecay);
        const double g = kShakerLevel * velocity * env;
        // One draw a statement, as in the hat.
        const double right = bandR.Process(rng.Bipolar());
        const double left = bandL.Process(rng.Bipolar());
        out.Add(i, g * left, g * right);
    }
    out.FadeOut(out.Frames() / 4);
    return out;
}

StereoBuffer DrumKit::Rim(double velocity, std::uint64_t seed) const {
    StereoBuffer out = StereoBuffer::OfSeconds(kRimSeconds);
    Rng rng(seed);
    Biquad band(FilterKind::BandPass, kRimHz, kRimQ);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = Time(i);
        const double env = Attack(t) * std::exp(-t / kRimDecay);
        // One noise draw feeds both sides, so the rim is mono; the noise band is centred on the
        // tone's own pitch, which blends the two into one knock.
        const double s =
            kRimLevel * velocity * env *
            (kRimToneLevel * std::sin(kTwoPi * kRimHz * t) + band.Process(rng.Bipolar()));
        out.Add(i, s, s);
    }
    out.FadeOut(out.Frames() / 4);
    return out;
}

} // namespace orvi::audio
