#pragma once

#include "Sound.h"

namespace orvi {

// Where the game view sends its sounds: the real player in the game, a recorder in tests.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // Starts `sound` without waiting for it, stopping the one playing; repeats it endlessly
    // when `loop` is set.
    virtual void PlayEffect(Sound sound, bool loop) = 0;
    // Stops whatever sound is playing.
    virtual void StopSounds() = 0;
};

} // namespace orvi
