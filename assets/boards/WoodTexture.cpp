#include "WoodTexture.h"

#include "SmoothStep.h"

#include <algorithm>
#include <cmath>

namespace orvi::boards {

namespace {

// Spring wood and the darker late wood that closes each ring.
constexpr Colour kEarlyWood = {0.80, 0.565, 0.335};
constexpr Colour kLateWood = {0.50, 0.295, 0.145};
constexpr double kLateDepth = 0.62;

// Rings across the block, bent by a slow wander and arched where the saw met them.
constexpr double kRingsPerTile = 7.5;
constexpr double kWanderAlong = 0.35;
constexpr double kWanderAcross = 1.2;
constexpr double kWanderDepth = 0.9;
// Some years grew wider rings than others, and closed them more or less darkly.
constexpr double kSpacingScale = 2.2;
constexpr double kSpacingDepth = 0.9;
constexpr double kSpacingAlong = 0.05;
constexpr double kLeastLate = 0.35;
constexpr double kArch = 1.1;
constexpr double kArchReach = 0.6;
// Where in a ring the late wood begins, is darkest and ends (shares of the ring).
constexpr double kLateStart = 0.55;
constexpr double kLateFull = 0.82;
constexpr double kLateEnd = 0.97;

// Fibres and pores along the grain, two sizes of them.
constexpr double kFibreAlong = 2.0;
constexpr double kFibreAcross = 60.0;
constexpr double kFibreDepth = 0.1;
constexpr double kPoreAlong = 5.0;
constexpr double kPoreAcross = 140.0;
constexpr double kPoreDepth = 0.05;
// Slow clouds of tone within a block.
constexpr double kCloudScale = 0.8;
constexpr double kCloudDepth = 0.06;
// The grain's ridges lean the varnished face a little across it.
constexpr double kTiltDepth = 0.035;
constexpr double kBlockSpan = 500.0;
// A block laid across the light's way looks a shade darker than one along it.
constexpr double kTurnedShade = 0.95;

} // namespace

WoodTexture::WoodTexture(uint32_t seed) : noise_(seed) {}

Slab WoodTexture::SlabFor(CellPos cell, int boardSize) const {
    const int index = SlabNumber(cell, boardSize);
    Slab slab;
    slab.offsetU = noise_.Unit(index, 0, 11) * kBlockSpan;
    slab.offsetV = (noise_.Unit(index, 0, 12) - 0.5) * 0.6;
    slab.tone = 0.89 + 0.2 * noise_.Unit(index, 0, 13);
    slab.warmth = 0.1 * (noise_.Unit(index, 0, 14) - 0.5);
    slab.turned = (cell.x + cell.y) % 2 == 1;
    return slab;
}

StoneSample WoodTexture::At(const Slab& slab, double u, double v, double tilePixels) const {
    const double along = (slab.turned ? v : u) + slab.offsetU;
    const double across = (slab.turned ? u : v) + slab.offsetV;

    // The rings arch about the block's middle; on the long floor boards they run straight on.
    const double fromMiddle = std::clamp(slab.turned ? v : u, -kArchReach, kArchReach);
    const double wander =
        kWanderDepth * noise_.Fractal(along * kWanderAlong, across * kWanderAcross, 3);
    const double spacing =
        kSpacingDepth * noise_.Value(across * kSpacingScale + 7.3, along * kSpacingAlong + 2.9);
    const double rings =
        across * kRingsPerTile + wander + spacing + kArch * fromMiddle * fromMiddle;
    const double year = std::floor(rings);
    const double ring = rings - year;
    const double closing =
        kLeastLate + (1.0 - kLeastLate) * noise_.Unit(static_cast<int32_t>(year), 0, 31);
    const double late = closing * kLateDepth * SmoothStep(kLateStart, kLateFull, ring) *
                        (1.0 - SmoothStep(kLateFull, kLateEnd, ring));

    const double fibre = kFibreDepth * noise_.Value(along * kFibreAlong, across * kFibreAcross) *
                         Noise::Resolved(kFibreAcross, tilePixels);
    const double pore = kPoreDepth * noise_.Value(along * kPoreAlong, across * kPoreAcross) *
                        Noise::Resolved(kPoreAcross, tilePixels);
    const double cloud =
        kCloudDepth * noise_.Fractal(along * kCloudScale + 3.7, across * kCloudScale, 2);
    const double f = slab.tone * (slab.turned ? kTurnedShade : 1.0) * (1.0 + fibre + pore + cloud);

    StoneSample out;
    out.albedo = {(kEarlyWood.r + (kLateWood.r - kEarlyWood.r) * late) * f * (1 + slab.warmth),
                  (kEarlyWood.g + (kLateWood.g - kEarlyWood.g) * late) * f,
                  (kEarlyWood.b + (kLateWood.b - kEarlyWood.b) * late) * f * (1 - slab.warmth)};
    const double tilt = kTiltDepth * fibre / kFibreDepth;
    out.tiltU = slab.turned ? tilt : 0.0;
    out.tiltV = slab.turned ? 0.0 : tilt;
    return out;
}

} // namespace orvi::boards
