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
    // Loudness of the whole sound in LUFS, as programme loudness is measured: the mean power of
    // its 400 ms windows, leaving out the silence and the quiet tail (windows 10 LU below the
    // rest). A burst of clicks scores high here though its loudest window may not.
    static double Integrated(const StereoBuffer& buffer);
    // Plain RMS of both channels over the whole buffer, in dBFS.
    static double RmsDb(const StereoBuffer& buffer);
    // RMS of both channels over frames [first, first + count), in dBFS.
    static double WindowRmsDb(const StereoBuffer& buffer, std::size_t first, std::size_t count);
    // Largest absolute sample, in dBFS.
    static double PeakDb(const StereoBuffer& buffer);
};

} // namespace orvi::audio
