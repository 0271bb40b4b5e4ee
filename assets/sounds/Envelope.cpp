/*
 * Computes a note's level directly from the time asked for, keeping no state between calls.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvi::audio {

namespace {
constexpr double kMinTime = 1e-4;
constexpr double kTailDecades = 9.21; // ln(10^4): 80 dB
} // namespace

// The floor on the times keeps the divisions by them away from zero.
Envelope::Envelope(double attack, double decay, double sustain, double release)
    : attack(std::max(attack, kMinTime)), decay(std::max(decay, kMinTime)), sustain(sustain),
      release(std::max(release, kMinTime)) {}

double Envelope::Held(double t) const {
    if (t < attack) {
        return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
    }
    return sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
}

double Envelope::At(double t, double gate) const {
    if (t < 0.0) {
        return 0.0;
    }
    if (t <= gate) {
        return Held(t);
    }
    // The release falls from the level reached at the gate, so a note let go mid-attack does not
    // jump.
    return Held(gate) * std::exp(-(t - gate) / release);
}

double Envelope::Tail() const {
    return kTailDecades * release;
}

} // namespace orvi::audio
