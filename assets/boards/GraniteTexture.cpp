/*
 * Computes granite point by point from seeded noise, with no stored picture. SlabFor gives a cell
 * its piece of the stone as offsets and a tint, and At turns a position on that slab into colour,
 * tilt and glint. At bends the position, finds the crystal there, lets Crystal choose its mineral
 * and colour, then lays darker edges, mica flecks and slow tone changes over it. Nothing is
 * changed between calls, so points can be asked for in any order and give the same result each
 * time.
 */
#include "GraniteTexture.h"

#include <algorithm>
#include <cmath>

namespace orvi::boards {

namespace {

constexpr Colour kFeldspar = {0.75, 0.73, 0.70};
constexpr Colour kRoseFeldspar = {0.70, 0.60, 0.55};
constexpr Colour kQuartz = {0.53, 0.525, 0.525};
constexpr Colour kMica = {0.07, 0.066, 0.064};

// Shares of the crystals; mica thickens where the cluster noise is high.
constexpr double kMicaShare = 0.045;
constexpr double kMicaCluster = 0.12;
// The shares are stacked along one number from 0 to 1. With no clustering, mica lies below 0.045,
// quartz reaches up to 0.385, rose feldspar takes what is above 0.94 and white feldspar the rest.
constexpr double kQuartzShare = 0.34;
constexpr double kRoseShare = 0.06;
// Crystal outlines are bent by a smooth warp so that no two look alike.
constexpr double kWarpScale = 0.85;
constexpr double kWarpDepth = 0.42;
// Feldspar crystals show facets: sub-cells of slightly different tone.
constexpr double kFacetScale = 2.6;
constexpr double kFacetDepth = 0.07;
// Small flecks of mica between the crystals.
constexpr double kFleckScale = 3.3;
constexpr double kFleckShare = 0.07;
constexpr double kFleckCluster = 0.22;
constexpr double kGlintShare = 0.12;
constexpr double kFleckRim = 0.1;
// Crystal edges are a little darker.
constexpr double kBoundaryWidth = 0.08;
constexpr double kBoundaryShade = 0.84;
// Slow clouds across a tile and a fine grain over everything.
constexpr double kClusterScale = 0.12;
constexpr double kCloudScale = 1.6;
constexpr double kCloudDepth = 0.08;
constexpr double kGrainScale = 5.3;
constexpr double kGrainDepth = 0.06;
constexpr double kMottleScale = 1.9;
constexpr double kMottleDepth = 0.07;
constexpr double kTiltDepth = 0.06;
constexpr double kBlockSpan = 500.0;

Colour Scale(Colour c, double f) {
    return {c.r * f, c.g * f, c.b * f};
}

// Takes one byte of a hash as a number from 0 to 1, both ends included. Shifts of 0, 8, 16 and 24
// draw four separate values from one id.
double UnitOf(uint32_t h, int shift) {
    return ((h >> shift) & 0xFF) / 255.0;
}

} // namespace

GraniteTexture::GraniteTexture(uint32_t seed, double crystalsPerTile)
    : noise_(seed), crystals_(crystalsPerTile) {}

// Each property has its own salt, so that offset, tone and warmth vary independently. Tone runs
// from 0.93 to 1.05 and warmth from -0.02 to 0.02; the same slab number gives the same slab again.
Slab GraniteTexture::SlabFor(CellPos cell, int boardSize) const {
    const int index = SlabNumber(cell, boardSize);
    Slab slab;
    slab.offsetU = noise_.Unit(index, 0, 11) * kBlockSpan;
    slab.offsetV = noise_.Unit(index, 0, 12) * kBlockSpan;
    slab.tone = 0.93 + 0.12 * noise_.Unit(index, 0, 13);
    slab.warmth = 0.04 * (noise_.Unit(index, 0, 14) - 0.5);
    return slab;
}

// Expects the bent coordinates that the cell was found with, so that facets follow the crystal's
// outline.
Colour GraniteTexture::Crystal(const CellSample& cell, double cluster, double x, double y) const {
    const double pick = UnitOf(cell.id, 0);
    const double micaShare = kMicaShare + kMicaCluster * std::max(cluster, 0.0);
    if (pick < micaShare) {
        return Scale(kMica, 0.8 + 0.6 * UnitOf(cell.id, 8));
    }
    if (pick < micaShare + kQuartzShare) {
        // Smoky and glassy: darker in the body, lighter where light leaks in at the rim.
        const double body = 0.82 + 0.25 * UnitOf(cell.id, 16) + 0.25 * cell.nearest;
        return Scale(kQuartz, body);
    }
    const CellSample facet = noise_.Cellular(x * kFacetScale + 13.7, y * kFacetScale + 71.3);
    const double shade =
        0.9 + 0.14 * UnitOf(cell.id, 8) + kFacetDepth * (UnitOf(facet.id, 0) - 0.5);
    // Rose is taken from the top end so that growing mica cannot displace it: the cluster noise
    // stays below 0.875, which keeps mica and quartz together under 0.49.
    if (pick > 1.0 - kRoseShare) {
        return Scale(kRoseFeldspar, shade);
    }
    return Scale(kFeldspar, shade);
}

StoneSample GraniteTexture::At(const Slab& slab, double u, double v, double tilePixels) const {
    const double x = (u * crystals_) + slab.offsetU;
    const double y = (v * crystals_) + slab.offsetV;
    const double cluster = noise_.Fractal(x * kClusterScale, y * kClusterScale, 3);
    // The differing shifts make the sideways and downward bends independent; each moves a point by
    // at most 0.42 of a crystal.
    const double wx = x + kWarpDepth * noise_.Value(x * kWarpScale + 5.2, y * kWarpScale);
    const double wy = y + kWarpDepth * noise_.Value(x * kWarpScale, y * kWarpScale + 7.7);

    const CellSample coarse = noise_.Cellular(wx, wy);
    Colour c = Crystal(coarse, cluster, wx, wy);
    // The two distances are equal on a crystal's edge, so their gap is 0 there. A gap of 0.04
    // gives edge 0.5 and a shade of 0.92.
    const double edge = std::clamp((coarse.second - coarse.nearest) / kBoundaryWidth, 0.0, 1.0);
    c = Scale(c, kBoundaryShade + (1.0 - kBoundaryShade) * edge);

    StoneSample out;
    out.tiltU = kTiltDepth * (UnitOf(coarse.id, 16) - 0.5);
    out.tiltV = kTiltDepth * (UnitOf(coarse.id, 24) - 0.5);
    const CellSample fleck = noise_.Cellular(wx * kFleckScale + 91.7, wy * kFleckScale + 33.1);
    const double fleckShare = kFleckShare + kFleckCluster * std::max(cluster, 0.0);
    if (UnitOf(fleck.id, 0) < fleckShare) {
        // Half the gap between the two nearest distances is about the way to the fleck's rim.
        const double fleckPixels = tilePixels / (crystals_ * kFleckScale);
        // Measured in picture pixels so that the blended rim stays about a pixel wide at any tile
        // size. With 4 pixels to a fleck cell, a gap of 0.3 lies 0.4 pixels inside, giving a cover
        // of 0.9.
        const double inside = (fleck.second - fleck.nearest - kFleckRim) * 0.5 * fleckPixels;
        const double cover = std::clamp(inside + 0.5, 0.0, 1.0);
        const Colour mica = Scale(kMica, 0.8 + 0.6 * UnitOf(fleck.id, 8));
        c = {c.r + (mica.r - c.r) * cover, c.g + (mica.g - c.g) * cover,
             c.b + (mica.b - c.b) * cover};
        if (UnitOf(fleck.id, 16) < kGlintShare) {
            out.glint = cover * (0.5 + 0.5 * UnitOf(fleck.id, 24));
        }
    }

    // Scaled by the tile and not by the crystals, so clouds keep their size when crystalsPerTile
    // changes.
    const double cloud =
        noise_.Fractal(u * kCloudScale + slab.offsetU, v * kCloudScale + slab.offsetV, 4);
    const double grain = noise_.Value(x * kGrainScale, y * kGrainScale);
    const double mottle = noise_.Value(wx * kMottleScale + 3.3, wy * kMottleScale + 8.1);
    const double f =
        slab.tone * (1.0 + kCloudDepth * cloud + kGrainDepth * grain + kMottleDepth * mottle);
    // Warmth moves red and blue in opposite directions and leaves green alone: 0.02 means 2% more
    // red and 2% less blue.
    out.albedo = {c.r * f * (1.0 + slab.warmth), c.g * f, c.b * f * (1.0 - slab.warmth)};
    return out;
}

} // namespace orvi::boards
