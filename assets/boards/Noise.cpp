/*
 * Builds value, fractal and cellular patterns from one seeded hash of whole-number lattice points.
 * Value blends the hashes of the four corners round a point, Fractal adds up turned and finer
 * copies of Value, and Cellular searches nearby cells for scattered points. Only the seed is kept,
 * so equal arguments give equal results.
 */
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace orvi::boards {

namespace {

// Octaves are turned against each other so their lattices never line up.
constexpr double kOctaveCos = 0.8;
// Together with 0.8 this is a pure rotation, as 0.64 + 0.36 = 1, so only the factor 2 changes an
// octave's scale.
constexpr double kOctaveSin = 0.6;
constexpr double kOctaveShift = 17.31;
// A pattern shows fully down to this many pixels a line and is gone at half of it.
constexpr double kPixelsPerLine = 4.0;
// Feature points stay away from their cell's border so that no two crowd together.
constexpr double kJitterMargin = 0.1;
constexpr double kJitterSpan = 1.0 - 2 * kJitterMargin;

// The slope is 0 at both ends, which hides creases along the lattice lines.
double Fade(double t) {
    return t * t * (3.0 - 2.0 * t);
}

} // namespace

double Noise::Resolved(double cyclesPerTile, double tilePixels) {
    const double pixelsPerLine = tilePixels / cyclesPerTile;
    return std::clamp(2.0 * pixelsPerLine / kPixelsPerLine - 1.0, 0.0, 1.0);
}

double Noise::Value(double x, double y) const {
    // Rounding down, not towards zero, keeps negative positions continuous: -0.3 lies in cell -1
    // at 0.7.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<int32_t>(fx);
    const auto iy = static_cast<int32_t>(fy);
    const double tx = Fade(x - fx);
    const double ty = Fade(y - fy);
    const double a = Unit(ix, iy);
    const double b = Unit(ix + 1, iy);
    const double c = Unit(ix, iy + 1);
    const double d = Unit(ix + 1, iy + 1);
    const double top = a + (b - a) * tx;
    const double bottom = c + (d - c) * tx;
    return 2.0 * (top + (bottom - top) * ty) - 1.0;
}

double Noise::Fractal(double x, double y, int octaves) const {
    double sum = 0;
    // Weights of 0.5, 0.25 and so on add up to less than 1; three octaves stay within 0.875 either
    // way.
    double weight = 0.5;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * Value(x, y);
        const double rx = kOctaveCos * x - kOctaveSin * y;
        const double ry = kOctaveSin * x + kOctaveCos * y;
        x = 2.0 * rx + kOctaveShift;
        y = 2.0 * ry + kOctaveShift;
        weight *= 0.5;
    }
    return sum;
}

CellSample Noise::Cellular(double x, double y) const {
    const auto cx = static_cast<int32_t>(std::floor(x));
    const auto cy = static_cast<int32_t>(std::floor(y));
    double first = 1e9;
    double second = 1e9;
    uint32_t id = 0;
    for (int32_t j = cy - 1; j <= cy + 1; ++j) {
        for (int32_t i = cx - 1; i <= cx + 1; ++i) {
            const uint32_t h = Hash(i, j, 1);
            // One hash places the point: its low half sets x, its high half y.
            const double px = i + kJitterMargin + kJitterSpan * (h & 0xFFFF) / 65536.0;
            const double py = j + kJitterMargin + kJitterSpan * (h >> 16) / 65536.0;
            const double d = (px - x) * (px - x) + (py - y) * (py - y);
            // The old nearest must move to second before it is replaced. On a tie the earlier
            // point keeps the id and both distances are equal.
            if (d < first) {
                second = first;
                first = d;
                // A separate salt keeps the id unrelated to where the point lies in its cell.
                id = Hash(i, j, 2);
            } else if (d < second) {
                second = d;
            }
        }
    }
    return {std::sqrt(first), std::sqrt(second), id};
}

} // namespace orvi::boards
