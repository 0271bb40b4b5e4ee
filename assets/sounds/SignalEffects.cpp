#include "SignalEffects.h"

#include "Biquad.h"
#include "Room.h"

#include <array>
#include <cmath>
#include <numbers>

namespace orvi::audio {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRate = StereoBuffer::kSampleRate;

struct Tone {
    double at;
    double frequency;
    double decay;
    double level;
};
// D down to A: a falling fourth, low enough to sound dull, not alarming, and high enough for
// small speakers.
constexpr std::array<Tone, 2> kTones = {{{0.008, 293.66, 0.085, 1.0}, {0.2, 220.0, 0.11, 0.9}}};

// A hollow wooden knock: the pitch drops a little as it is struck, the overtones are weak
// and dark.
constexpr double kPitchDrop = 0.25; // share above the tone at the strike
constexpr double kPitchSettle = 0.012;
constexpr double kSecondLevel = 0.45;
constexpr double kThirdLevel = 0.12;
constexpr double kAttack = 0.004;
constexpr double kToneSeconds = 0.9;
constexpr double kCutoff = 1100.0;
constexpr double kButterworthQ = 0.7071;
// A hint of room; more would blur the two knocks.
constexpr Room kRoom = {0.5, 0.6, 0.7, 0.12};
constexpr double kSecondDecayShare = 0.5;
constexpr double kThirdDecayShare = 0.3;
} // namespace

void SignalEffects::Bonk(StereoBuffer& out, double at, double frequency, double decay,
                         double level) {
    Biquad dull(FilterKind::LowPass, kCutoff, kButterworthQ);
    const std::size_t first = StereoBuffer::FramesOf(at);
    const std::size_t frames = StereoBuffer::FramesOf(kToneSeconds);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = frequency * (1.0 + kPitchDrop * std::exp(-t / kPitchSettle));
        phase += kTwoPi * f / kRate;
        const double attack = 0.5 - 0.5 * std::cos(std::numbers::pi * std::min(1.0, t / kAttack));
        const double env = attack * std::exp(-t / decay);
        const double tone =
            std::sin(phase) +
            kSecondLevel * std::exp(-t / (kSecondDecayShare * decay)) * std::sin(2.0 * phase) +
            kThirdLevel * std::exp(-t / (kThirdDecayShare * decay)) * std::sin(3.0 * phase);
        const double s = level * env * dull.Process(tone);
        out.Add(first + i, s, s);
    }
}

StereoBuffer SignalEffects::Refuse(double seconds) {
    StereoBuffer out = StereoBuffer::OfSeconds(seconds);
    for (const Tone& tone : kTones) {
        Bonk(out, tone.at, tone.frequency, tone.decay, tone.level);
    }
    kRoom.AddTo(out);
    return out;
}

} // namespace orvi::audio
