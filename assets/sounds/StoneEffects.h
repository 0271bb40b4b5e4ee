#pragma once

#include "StereoBuffer.h"

namespace orvi::audio {

// Sounds of stone on stone: the heavy board sliding in and out, a marble rolling on the tiles.
class StoneEffects {
public:
    // The board slides in at an even pace and settles with a soft thump when it arrives.
    static StereoBuffer BoardIn(double seconds);
    // The old board is pushed off and slides away, fading into the distance.
    static StereoBuffer BoardOut(double seconds);
    // A marble rolls across the tiles, bumping over their joints, and slows to rest.
    static StereoBuffer Rolling(double seconds);

private:
    // The shape of one slide over time.
    struct SlideShape {
        double (*level)(double t);      // loudness 0..1
        double (*brightness)(double t); // centre of the scraping band, Hz
        double (*grainRate)(double t);  // stick-slip catches per second
    };
    static void Slide(StereoBuffer& out, const SlideShape& shape, unsigned seed);
    static void Thump(StereoBuffer& out, double at, double level, unsigned seed);
};

} // namespace orvi::audio
