#pragma once

#include "WaveClip.h"

#include <QtGlobal>
#include <optional>

namespace orvi {

// The samples the sound device is given: the current clip, once or over and over, and silence
// when no clip sounds. A loop wraps inside a single read, so the device never sees a gap at the
// loop point, and switching clips needs no new stream.
class ClipFeed {
public:
    // Plays `clip` from its first frame, endlessly when `loop` is set, replacing any clip.
    void Start(const WaveClip& clip, bool loop);
    // Silence from the next read on.
    void Clear();
    // Whether a clip still has samples to give.
    bool IsSounding() const { return clip_.has_value(); }
    // Whether the sounding clip repeats.
    bool IsLooping() const { return clip_.has_value() && loop_; }

    // Fills `data` with the next samples, as many whole frames as fit in `size` bytes, with
    // silence after a clip played once has run out; returns the bytes written.
    qint64 Read(char* data, qint64 size);

private:
    qint64 CopyClip(char* data, qint64 size);

    std::optional<WaveClip> clip_;
    bool loop_ = false;
    qsizetype position_ = 0;
    qsizetype frameBytes_ = 1;
    char silence_ = 0;
};

} // namespace orvi
