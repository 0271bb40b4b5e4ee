#pragma once

#include <cstdint>

namespace orvi::boards {

// The nearest and second nearest feature points of a cellular pattern.
struct CellSample {
    double nearest = 0; // distance to the nearest feature point, in cells
    double second = 0;  // distance to the second nearest
    uint32_t id = 0;    // a hash naming the nearest point's cell
};

// Deterministic 2D noise from a seed: smooth value noise, its fractal sum and a jittered cellular
// pattern. The same seed always gives the same stone.
class Noise {
public:
    explicit Noise(uint32_t seed) : seed_(seed) {}

    // A well-mixed 32-bit hash of a lattice point and the seed.
    uint32_t Hash(int32_t x, int32_t y, uint32_t salt = 0) const {
        uint32_t h = seed_ ^ (static_cast<uint32_t>(x) * 0x9E3779B1u) ^
                     (static_cast<uint32_t>(y) * 0x85EBCA77u) ^ (salt * 0xC2B2AE3Du);
        h ^= h >> 16;
        h *= 0x7FEB352Du;
        h ^= h >> 15;
        h *= 0x846CA68Bu;
        h ^= h >> 16;
        return h;
    }
    // The hash of a lattice point as a number in [0, 1).
    double Unit(int32_t x, int32_t y, uint32_t salt = 0) const {
        return Hash(x, y, salt) * (1.0 / 4294967296.0);
    }
    // Smoothly interpolated lattice noise in [-1, 1].
    double Value(double x, double y) const;
    // Fractal sum of value noise, octaves halving in size and in weight; about [-1, 1].
    double Fractal(double x, double y, int octaves) const;
    // Distances to the feature points of a jittered grid of unit cells.
    CellSample Cellular(double x, double y) const;
    // How much of a pattern of cyclesPerTile lines along a tile side can be shown at tilePixels
    // picture pixels per side: 1 while each line has a few pixels, falling to 0 before the
    // lines would beat against the pixels.
    static double Resolved(double cyclesPerTile, double tilePixels);

private:
    uint32_t seed_;
};

} // namespace orvi::boards
