#pragma once

#include "Noise.h"

namespace orvi::boards {

// A colour with channels in 0..1 (display values).
struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
};

// What the stone is at one point of a slab: its colour, how much a mica flake there glints, and
// how the polished face of the crystal there leans (each crystal takes the polish a little
// differently).
struct StoneSample {
    Colour albedo;
    double glint = 0;
    double tiltU = 0;
    double tiltV = 0;
};

// The cut of stone one tile is made from: where in the block it lies and its shade.
struct Slab {
    double offsetU = 0;
    double offsetV = 0;
    double tone = 1.0;   // overall brightness factor
    double warmth = 0.0; // shift towards red (positive) or blue (negative)
};

// Grey granite: irregular interlocking crystals of white feldspar and smoky quartz, black mica
// gathered in clusters with scattered flecks, a little rose feldspar, darker grain boundaries, a
// slow cloudy tone across the slab and a fine grain over everything.
class GraniteTexture {
public:
    // crystalsPerTile: how many crystals lie along one side of a tile.
    GraniteTexture(uint32_t seed, double crystalsPerTile);

    // The cut of stone for tile number index.
    Slab SlabFor(int index) const;
    // The stone at (u, v), in tile sides from the tile's centre, of one slab, seen at
    // tilePixels picture pixels per tile side (small flecks are blended, not cut, at their edge).
    StoneSample At(const Slab& slab, double u, double v, double tilePixels) const;

private:
    Colour Crystal(const CellSample& cell, double cluster, double x, double y) const;

    Noise noise_;
    double crystals_;
};

} // namespace orvi::boards
