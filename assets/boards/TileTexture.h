#pragma once

#include "CellPos.h"

#include <cstdint>

namespace orvi::boards {

// A colour with channels in 0..1 (display values).
struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
};

// What the material is at one point of a tile: its colour, how much a flake there glints, and
// how the face there leans away from the tile's plane (crystals, cleft layers and grain all
// take the light a little differently).
struct StoneSample {
    Colour albedo;
    double glint = 0;
    double tiltU = 0;
    double tiltV = 0;
};

// The cut of material one tile is made from: where in the block it lies, its shade and which
// way it is laid.
struct Slab {
    double offsetU = 0;
    double offsetV = 0;
    double tone = 1.0;   // overall brightness factor
    double warmth = 0.0; // shift towards red (positive) or blue (negative)
    bool turned = false; // laid a quarter turn round, so that its grain runs the other way
};

// The material a board's tiles, or the floor they stand on, are cut from.
class TileTexture {
public:
    virtual ~TileTexture() = default;

    // The cut of material for one tile of a board of boardSize x boardSize tiles.
    virtual Slab SlabFor(CellPos cell, int boardSize) const = 0;
    // The material at (u, v), in tile sides from the tile's centre, of one slab, seen at
    // tilePixels picture pixels per tile side (details smaller than a pixel are blended).
    virtual StoneSample At(const Slab& slab, double u, double v, double tilePixels) const = 0;

protected:
    // The number a tile's cut is drawn by, the same for a cell in every material.
    static int SlabNumber(CellPos cell, int boardSize) { return cell.x * boardSize + cell.y; }
};

} // namespace orvi::boards
