#pragma once

#include "StereoBuffer.h"

#include <cstdint>

namespace orvi::audio {

// What a voice is asked to play.
struct PlayedNote {
    double frequency = 440.0; // Hz
    double gate = 0.5;        // seconds the key is held
    double velocity = 0.8;    // 0..1, loudness and brightness
    double pan = 0.0;         // -1 left .. +1 right
    std::uint64_t seed = 1;   // for the voice's noise, so every note is reproducible
    double onset = 0.0;       // seconds from the start of the piece, for motion kept in time
};

// A synthesised instrument: renders one note, release tail included, into a buffer of its own
// that the arrangement mixes in.
class Instrument {
public:
    virtual ~Instrument() = default;
    // The note from its onset until it has died away.
    virtual StereoBuffer Render(const PlayedNote& note) const = 0;
};

} // namespace orvi::audio
