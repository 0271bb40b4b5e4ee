#pragma once

#include "Instrument.h"
#include "SineTable.h"

namespace orvi::audio {

// An electric piano by frequency modulation: a 1:1 pair gives the warm body whose brightness
// fades as the note decays, a fast-decaying 1:14 pair gives the bell-like tine of the attack.
// An optional auto-pan sways the sound gently between the speakers, in time with the piece.
class FmPiano : public Instrument {
public:
    // brightness scales the modulation depth (1 is the usual tone); sway 0..1 is the depth of
    // the auto-pan.
    explicit FmPiano(double brightness = 1.0, double sway = 0.0);
    // The note, mono, placed by its pan.
    StereoBuffer Render(const PlayedNote& note) const override;

private:
    double brightness;
    double sway;
    SineTable sine;
};

} // namespace orvi::audio
