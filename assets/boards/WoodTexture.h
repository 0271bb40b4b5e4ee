#pragma once

#include "Noise.h"
#include "TileTexture.h"

namespace orvi::boards {

// Flat-sawn hardwood, as parquet blocks: growth rings crossing the block as long wavy lines that
// arch where the saw cut through them, each ring light in its spring wood and darker where it
// closed in late summer, fine fibres and pores streaking along the grain, and slow differences
// of tone from block to block. Neighbouring blocks lie a quarter turn to each other.
class WoodTexture : public TileTexture {
public:
    explicit WoodTexture(uint32_t seed);

    Slab SlabFor(CellPos cell, int boardSize) const override;
    StoneSample At(const Slab& slab, double u, double v, double tilePixels) const override;

private:
    Noise noise_;
};

} // namespace orvi::boards
