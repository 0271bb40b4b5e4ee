#pragma once

#include "Rng.h"
#include "StereoBuffer.h"

namespace orvi::audio {

// A scatter of tiny high pings between two times, thickest at one end.
struct GlitterShape {
    int count = 0;
    double from = 0.0;    // seconds
    double until = 1.0;   // seconds
    double level = 0.05;  // of the loudest ping
    bool growing = false; // thickest towards `until` when set, towards `from` when not
};

// One marble touching the stone.
struct TouchDown {
    double at = 0.0;    // seconds
    double level = 1.0; // of the whole touch
    double ringHz = 3400.0;
    double pan = 0.0;   // -1..1
    double click = 0.9; // of the sharp first contact, beside the ring and the knock
};

// Sounds of glass: the marbles themselves, and the chimes that reward the player.
class GlassEffects {
public:
    // Completed lines vanish: a bright cascade of glass chimes that sparkles away.
    static StereoBuffer Chimes(double seconds);
    // New marbles land on the stone: small clicks with short glassy rings and little bounces.
    static StereoBuffer Drops(double seconds);
    // A marble is picked up: a glassy tick with a ringing tail.
    static StereoBuffer Select(double seconds);
    // A joker completes a line: a rising arpeggio of bells with glitter about it.
    static StereoBuffer Sparkle(double seconds);

private:
    // Adds a scatter of glitter.
    static void Glitter(StereoBuffer& out, Rng& rng, const GlitterShape& shape);
    // One marble touching down: click, glass ring, stone knock.
    static void Landing(StereoBuffer& out, const TouchDown& touch, Rng& rng);
};

} // namespace orvi::audio
