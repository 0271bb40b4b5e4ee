#pragma once

#include "Rng.h"
#include "StereoBuffer.h"

namespace orvi::audio {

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
    // Tiny high pings scattered between two times; density rises towards `until` when
    // `growing` is set and falls when it is not.
    static void Glitter(StereoBuffer& out, Rng& rng, int count, double from, double until,
                        double level, bool growing);
    // One marble touching down: click, glass ring, stone knock.
    static void Landing(StereoBuffer& out, double at, double level, double ringHz, double pan,
                        Rng& rng);
    static void AddRoom(StereoBuffer& out, double roomSize, double wet);
};

} // namespace orvi::audio
