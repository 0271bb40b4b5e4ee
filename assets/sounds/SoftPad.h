#pragma once

#include "Instrument.h"

namespace orvi::audio {

// A soft string-like pad: three slightly detuned band-limited saw waves, spread across the
// stereo field and darkened by a low-pass filter, swelling in and fading out slowly.
class SoftPad : public Instrument {
public:
    // cutoff: the filter's corner in Hz; attack and release in seconds.
    SoftPad(double cutoff, double attack, double release);
    // The held note with its release.
    StereoBuffer Render(const PlayedNote& note) const override;

private:
    double cutoff;
    double attack;
    double release;
};

} // namespace orvi::audio
