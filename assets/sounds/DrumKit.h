#pragma once

#include "StereoBuffer.h"

#include <cstdint>

namespace orvi::audio {

// The light percussion of the music.
enum class DrumHit { Kick, Snare, ClosedHat, OpenHat, Shaker, Rim };

// Synthesised drums: a kick from a falling sine, a snare from noise over a short tone, hats and
// a shaker from high noise; all kept soft and short.
class DrumKit {
public:
    // One hit at the given velocity (0..1); seed makes each hit's noise its own.
    StereoBuffer Hit(DrumHit hit, double velocity, std::uint64_t seed) const;

private:
    StereoBuffer Kick(double velocity) const;
    StereoBuffer Snare(double velocity, std::uint64_t seed) const;
    StereoBuffer Hat(double velocity, double decay, std::uint64_t seed) const;
    StereoBuffer Shaker(double velocity, std::uint64_t seed) const;
    StereoBuffer Rim(double velocity, std::uint64_t seed) const;
};

} // namespace orvi::audio
