#pragma once

#include "Instrument.h"
#include "SineTable.h"

namespace orvi::audio {

// An electric piano by frequency modulation: a 1:1 pair gives the warm body whose brightness
// fades as the note decays, a fast-decaying 1:14 pair gives the bell-like tine of the attack.
class FmPiano : public Instrument {
public:
    // brightness scales the modulation depth (1 is the usual tone).
    explicit FmPiano(double brightness = 1.0);
    // The note, mono, placed by its pan.
    StereoBuffer Render(const NoteSpec& note) const override;

private:
    double brightness;
    SineTable sine;
};

} // namespace orvi::audio
