#pragma once

#include "StereoBuffer.h"

namespace orvi::audio {

// Sounds that tell the player something without being a thing in the game.
class SignalEffects {
public:
    // A refused request: two soft, dull, falling tones, a gentle "bonk-bonk".
    static StereoBuffer Refuse(double seconds);

private:
    static void Bonk(StereoBuffer& out, double at, double frequency, double decay, double level);
};

} // namespace orvi::audio
