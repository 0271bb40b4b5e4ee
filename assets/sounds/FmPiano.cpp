/*
 * Renders one electric piano note frame by frame as two frequency-modulated sines under a shared
 * envelope. Render fixes decay, length and modulation depth from the note's pitch, gate and
 * velocity, then shrinks the modulation each frame so the tone mellows as it rings.
 */
#include "FmPiano.h"

#include "Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvi::audio {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kReferenceHz = 220.0;
constexpr double kBaseDecay = 1.5;
constexpr double kDecayExponent = 0.45;
constexpr double kMinDecay = 0.35;
constexpr double kMaxDecay = 3.0;
constexpr double kAttack = 0.003;
constexpr double kRelease = 0.12;
constexpr double kBodyIndex = 1.4;
constexpr double kBodyIndexFloor = 0.25;
constexpr double kBodyIndexDecay = 0.3;
constexpr double kTineRatio = 14.0;
constexpr double kTineIndex = 0.9;
constexpr double kTineDecay = 0.018;
constexpr double kTineLevel = 0.22;
constexpr double kMaxTineHz = 16000.0;
constexpr double kLevel = 0.5;
constexpr double kTailDb80 = 9.21;
constexpr double kSwayHz = 2.2;
} // namespace

FmPiano::FmPiano(double brightness, double sway) : brightness(brightness), sway(sway) {}

StereoBuffer FmPiano::Render(const PlayedNote& note) const {
    const double f = note.frequency;
    // Higher notes die sooner: 220 Hz gets 1.5 seconds, 440 Hz about 1.1.
    const double decay =
        std::clamp(kBaseDecay * std::pow(kReferenceHz / f, kDecayExponent), kMinDecay, kMaxDecay);
    const Envelope amp(kAttack, decay, 0.0, kRelease);
    // A key held past the point where the note has decayed by 80 dB adds no length to the buffer.
    const double ringing = std::min(note.gate, kTailDb80 * decay);
    StereoBuffer out = StereoBuffer::OfSeconds(ringing + amp.Tail());
    // From about 1143 Hz up, the modulator at 14 times the note would reach 16 kHz, so the tine is
    // left out.
    const double tineLevel = f * kTineRatio < kMaxTineHz ? kTineLevel * note.velocity : 0.0;
    const double depth = brightness * (0.5 + 0.5 * note.velocity);
    const Pan pan(note.pan);
    const double rate = StereoBuffer::kSampleRate;
    // The modulation indices fall exponentially: one multiplication per frame each.
    const double bodyFall = std::exp(-1.0 / (kBodyIndexDecay * rate));
    const double tineFall = std::exp(-1.0 / (kTineDecay * rate));
    // The sine table is called with turns, not radians, hence the division by 2 pi.
    double bodySwing = depth * kBodyIndex / kTwoPi;
    const double bodyFloor = depth * kBodyIndexFloor / kTwoPi;
    double tineEnv = 1.0;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double turns = f * t;
        const double body = sine(turns + (bodySwing + bodyFloor) * sine(turns));
        const double tine = tineLevel * tineEnv *
                            sine(turns + kTineIndex / kTwoPi * tineEnv * sine(kTineRatio * turns));
        const double s = kLevel * note.velocity * amp.At(t, note.gate) * (body + tine);
        // Adding the onset ties the sway to the piece's time, so overlapping notes swing together.
        const double swing = sway * sine(kSwayHz * (note.onset + t));
        out.Add(i, s * pan.left * (1.0 - swing), s * pan.right * (1.0 + swing));
        bodySwing *= bodyFall;
        tineEnv *= tineFall;
    }
    return out;
}

} // namespace orvi::audio
