#pragma once

#include "WaveClip.h"

#include <QAudioFormat>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace orvi {

// The samples the sound device is given: the current clip, once or over and over, and silence
// when no clip sounds. A loop wraps inside a single read, so the device never sees a gap at the
// loop point, and switching clips needs no new stream. A clip that is replaced or stopped does
// not break off mid-wave, which clicks: it fades out over a few milliseconds under whatever
// follows, while the new clip starts at once.
class ClipFeed {
public:
    // How long a replaced or stopped clip takes to fade out.
    static constexpr int kFadeMicroseconds = 5000;

    // Plays `clip` from its first frame, endlessly when `loop` is set, replacing any clip.
    void Start(const WaveClip& clip, bool loop);
    // No clip from now on: the next reads give the fading end of the one that sounded, then
    // silence.
    void Clear();
    // Whether a clip still has samples to give (a fading end does not count).
    bool IsSounding() const { return clip_.has_value(); }
    // Whether the sounding clip repeats.
    bool IsLooping() const { return clip_.has_value() && loop_; }
    // Whether the next read gives anything but silence: a clip, or the fading end of one.
    bool HasSamples() const { return clip_.has_value() || fadeRead_ < fade_.size(); }

    // Fills `data` with the next samples, as many whole frames as fit in `size` bytes, with
    // silence after a clip played once has run out; returns the bytes written.
    qint64 Read(char* data, qint64 size);

    // Frames a fade lasts in a format.
    static qsizetype FadeFrames(const QAudioFormat& format);

private:
    qint64 CopyClip(char* data, qint64 size);
    int ClipSampleAhead(qsizetype sampleIndex) const;
    void FadeOutCurrent();
    void MixFade(char* data, qint64 size);

    std::optional<WaveClip> clip_;
    bool loop_ = false;
    qsizetype position_ = 0;
    qsizetype frameBytes_ = 1;
    char silence_ = 0;

    // What is left of the faded-out clips, as signed sample values of `fadeFormat_`,
    // interleaved, to be added to the next samples read.
    std::vector<int> fade_;
    std::size_t fadeRead_ = 0;
    QAudioFormat fadeFormat_;
};

} // namespace orvi
