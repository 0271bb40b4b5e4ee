#pragma once

namespace orvi::audio {

// An attack-decay-sustain-release level curve. The attack is a smooth rise, the decay and the
// release are exponential, so notes fade the way struck and plucked things do.
class Envelope {
public:
    // attack in seconds; decay and release are time constants in seconds (level falls to 1/e);
    // sustain is the level the decay settles to, 0 for a struck sound that dies away.
    Envelope(double attack, double decay, double sustain, double release);

    // Level at time t (seconds) of a note held for gate seconds.
    double At(double t, double gate) const;
    // Seconds after the gate until the release is 80 dB down.
    double Tail() const;

private:
    double Held(double t) const;

    double attack;
    double decay;
    double sustain;
    double release;
};

} // namespace orvi::audio
