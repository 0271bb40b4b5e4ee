#pragma once

#include "Instrument.h"
#include "SineTable.h"

namespace orvi::audio {

// A marimba: a wooden bar tuned so its overtones sit two and a little over three octaves up,
// each dying faster than the one below, with the soft knock of the mallet.
class Marimba : public Instrument {
public:
    // The struck note, mono, placed by its pan; the gate only damps very long notes.
    StereoBuffer Render(const PlayedNote& note) const override;

private:
    SineTable sine;
};

} // namespace orvi::audio
