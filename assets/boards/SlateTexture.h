#pragma once

#include "Noise.h"
#include "TileTexture.h"

namespace orvi::boards {

// Blue-grey roofing slate, split along its cleavage: a face of shallow terraces where the layers
// broke off, each a shade of its own with a crisp broken edge, fine laminae streaking along the
// cleavage, slow clouds of greener and bluer grey and a few specks of mica that catch the light.
class SlateTexture : public TileTexture {
public:
    explicit SlateTexture(uint32_t seed);

    Slab SlabFor(CellPos cell, int boardSize) const override;
    StoneSample At(const Slab& slab, double u, double v, double tilePixels) const override;

private:
    // The height of the cleft face at (along, across) the cleavage, in layers.
    double Height(double along, double across) const;

    Noise noise_;
};

} // namespace orvi::boards
