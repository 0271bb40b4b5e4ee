#pragma once

#include "Radiance.h"

namespace orvi::marbles {

// Turns light into picture values the way a camera would: an exposure, a gentle shoulder that
// rolls highlights off to white instead of clipping them, and the sRGB encoding.
class FilmResponse {
public:
    // keyGain scales the key light alone; exposure scales everything.
    FilmResponse(double exposure, double keyGain);

    // Display value in [0, 1] per channel, still linear, for light r.
    Vec3 Develop(const Radiance& r) const;
    // sRGB encoding of a linear value in [0, 1].
    static double Encode(double linear);

private:
    static double Shoulder(double v);

    double exposure_;
    double keyGain_;
};

} // namespace orvi::marbles
