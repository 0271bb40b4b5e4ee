#pragma once

#include "StereoBuffer.h"

namespace orvi::audio {

// The last step of every sound: even loudness across the set, headroom below full scale, and
// edges that start and end in silence (or, for music, a loop that stays seamless).
class Mastering {
public:
    // Target loudness of the effects (LUFS, loudest 400 ms).
    static constexpr double kEffectLoudness = -16.0;
    // The music sits a little below the effects.
    static constexpr double kMusicLoudness = -19.0;
    // Highest sample level allowed, in dBFS, leaving room for dither and rounding.
    static constexpr double kCeilingDb = -1.5;

    // Removes sub-sonic drift, fades the edges, brings the sound to `loudness` (LUFS, loudest
    // 400 ms) and holds its peaks under the ceiling with a look-ahead limiter.
    static void FinishEffect(StereoBuffer& buffer, double fadeInSeconds, double fadeOutSeconds,
                             double loudness);
    // Brings a loop to the music loudness by one gain, so the seam stays untouched; when that
    // would pass the ceiling, the gain is lowered instead. The loop is then turned to begin at
    // the quietest instant close to its start, so that its first play starts from silence too.
    static void FinishLoop(StereoBuffer& buffer);

private:
    static void RemoveRumble(StereoBuffer& buffer);
    static void Limit(StereoBuffer& buffer, double ceiling);
    static std::size_t QuietestTurn(const StereoBuffer& buffer, std::size_t reach);
};

} // namespace orvi::audio
