/*
 * Mixes a sound's own reverb, computed from the dry signal, back over it.
 */
#include "Room.h"

#include "Reverb.h"

namespace orvi::audio {

void Room::AddTo(StereoBuffer& sound) const {
    const StereoBuffer reverb = Reverb(size, damping, width).Process(sound);
    sound.Mix(reverb, 0, level);
}

} // namespace orvi::audio
