#pragma once

#include "StereoBuffer.h"

namespace orvi::audio {

// Sounds of moving air: the gems flying off and in, the lift of an undo.
class AirEffects {
public:
    // The gems fly off to both sides: a whoosh that rises, spreads out and dies away.
    static StereoBuffer Whoosh(double seconds);
    // The gems of a restored game fly in: a whoosh that gathers towards its end, like one played
    // backwards, with a light shimmer as the gems settle.
    static StereoBuffer FlyIn(double seconds);
    // The latest gems are lifted away: an airy upward glide.
    static StereoBuffer Lift(double seconds);

private:
    // The shape of a band of noise over time.
    struct Gust {
        double (*level)(double t);  // 0..1
        double (*centre)(double t); // Hz
        double (*spread)(double t); // 0 = one band in the middle .. 1 = two sides apart
        double q;
    };
    static void Blow(StereoBuffer& out, const Gust& gust, unsigned seed);
};

} // namespace orvi::audio
