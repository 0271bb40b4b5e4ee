#pragma once

#include "Instrument.h"
#include "SineTable.h"

namespace orvi::audio {

// A struck piece of glass: inharmonic partials, the highest dying first, the lowest split into
// two close tones whose slow beating gives glass its shimmer; a tiny tick marks the strike.
class GlassBell : public Instrument {
public:
    // ring: seconds the fundamental takes to fall to 1/e; sparkle 0..1: weight of the upper
    // partials and the strike.
    GlassBell(double ring, double sparkle);
    // The struck tone, placed by its pan; the gate is ignored, glass rings out.
    StereoBuffer Render(const PlayedNote& note) const override;

private:
    double ring;
    double sparkle;
    SineTable sine;
};

} // namespace orvi::audio
