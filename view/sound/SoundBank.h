#pragma once

#include "Sound.h"
#include "WaveClip.h"

#include <QByteArray>
#include <map>

namespace orvi {

// The game's sounds by number, each parsed once so that starting one costs nothing.
class SoundBank {
public:
    // The sounds embedded as ":/res/SOUND/<number>"; a sound that is missing or unreadable is
    // left out. Uncompressed resources are used in place, without a copy.
    static SoundBank FromResources();

    // Adds or replaces a sound from the bytes of a WAV file; false, and nothing added, when the
    // bytes are not a playable file.
    bool Add(Sound sound, const QByteArray& wavFile);
    // The clip of a sound; null when the bank has none.
    const WaveClip* Find(Sound sound) const;
    // How many sounds the bank holds.
    int Size() const { return static_cast<int>(clips_.size()); }

private:
    std::map<Sound, WaveClip> clips_;
};

} // namespace orvi
