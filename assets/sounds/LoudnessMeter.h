#pragma once

#include "StereoBuffer.h"

namespace orvi::audio {

// Measures how loud a sound is heard. Short-term loudness follows the broadcast practice:
// the signal is K-weighted (low rumble counts less, presence a little more) and averaged over
// 400 ms windows; a sound's loudness is that of its loudest window.
class LoudnessMeter {
public:
    // Loudest 400 ms window, in LUFS (dB relative to full scale, K-weighted). A buffer shorter
    // than one window is measured whole.
    static double MaxShortTerm(const StereoBuffer& buffer);
    // Plain RMS of both channels over the whole buffer, in dBFS.
    static double RmsDb(const StereoBuffer& buffer);
    // RMS of both channels over frames [first, first + count), in dBFS.
    static double WindowRmsDb(const StereoBuffer& buffer, std::size_t first, std::size_t count);
    // Largest absolute sample, in dBFS.
    static double PeakDb(const StereoBuffer& buffer);
};

} // namespace orvi::audio
