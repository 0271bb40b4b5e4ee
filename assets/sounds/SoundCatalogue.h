#pragma once

#include "Sound.h"
#include "StereoBuffer.h"

#include <optional>

namespace orvi::audio {

// Which recipe makes each of the game's sounds, how long an effect lasts, and which sounds are
// the looping music.
class SoundCatalogue {
public:
    // Length in seconds an effect is made to (the music's length follows from its bars).
    static double Seconds(Sound sound);
    // True for the two game-over pieces, which loop.
    static bool IsMusic(Sound sound);
    // The finished sound, mastered, or nothing when it cannot be made.
    static std::optional<StereoBuffer> Render(Sound sound);

private:
    static std::optional<StereoBuffer> Raw(Sound sound);
    static double FadeOut(Sound sound);
    static double Loudness(Sound sound);
};

} // namespace orvi::audio
