#pragma once

#include "Noise.h"
#include "TileTexture.h"

namespace orvi::boards {

// Grey granite: irregular interlocking crystals of white feldspar and smoky quartz, black mica
// gathered in clusters with scattered flecks, a little rose feldspar, darker grain boundaries, a
// slow cloudy tone across the slab and a fine grain over everything.
class GraniteTexture : public TileTexture {
public:
    // crystalsPerTile: how many crystals lie along one side of a tile.
    GraniteTexture(uint32_t seed, double crystalsPerTile);

    Slab SlabFor(CellPos cell, int boardSize) const override;
    // Small flecks are blended, not cut, at their edge.
    StoneSample At(const Slab& slab, double u, double v, double tilePixels) const override;

private:
    Colour Crystal(const CellSample& cell, double cluster, double x, double y) const;

    Noise noise_;
    double crystals_;
};

} // namespace orvi::boards
