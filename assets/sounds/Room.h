#pragma once

#include "StereoBuffer.h"

namespace orvi::audio {

// The space an effect is heard in: a reverb and how much of it is mixed over the dry sound.
struct Room {
    double size = 0.5;    // 0..1, the length of the tail
    double damping = 0.5; // 0..1, how fast its highs die
    double width = 1.0;   // 0..1, how far the two sides differ
    double level = 0.3;   // share of the reverb added to the sound

    // Adds the room's reverb to the sound; its tail is cut at the sound's end.
    void AddTo(StereoBuffer& sound) const;
};

} // namespace orvi::audio
