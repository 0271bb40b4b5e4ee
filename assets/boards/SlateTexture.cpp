#include "SlateTexture.h"

#include "SmoothStep.h"

#include <algorithm>
#include <cmath>

namespace orvi::boards {

namespace {

// Blue-grey slate and the greener grey it clouds into.
constexpr Colour kBlueSlate = {0.285, 0.315, 0.355};
constexpr Colour kGreenSlate = {0.30, 0.325, 0.33};
constexpr double kCloudScale = 0.9;
constexpr double kGreenShare = 0.45;

// The cleft face: a slow relief stretched along the cleavage, broken into terraces of about
// this many layers across its range; a layer rises to the next over the last share of it.
constexpr double kReliefAlong = 0.55;
constexpr double kReliefAcross = 1.9;
constexpr double kLayers = 2.6;
constexpr double kStepShare = 0.2;
constexpr double kLayerShade = 0.11; // each layer's own tone, up or down
// How far the terraces tilt the face (in layers per tile side) and the step used to measure it.
constexpr double kTiltDepth = 0.012;
constexpr double kSlopeStep = 0.004;

// Laminae: fine streaks along the cleavage, two sizes of them.
constexpr double kLaminaAlong = 1.4;
constexpr double kLaminaAcross = 38.0;
constexpr double kLaminaDepth = 0.05;
constexpr double kFineAlong = 3.5;
constexpr double kFineAcross = 95.0;
constexpr double kFineDepth = 0.03;
constexpr double kGrainScale = 60.0;
constexpr double kGrainDepth = 0.025;

// The split face is rough on a small scale, which breaks its sheen into a stony shimmer.
constexpr double kRoughScale = 16.0;
constexpr double kRoughDepth = 0.05;
// Mica specks: the tops of a fine noise.
constexpr double kMicaScale = 70.0;
constexpr double kMicaThreshold = 0.86;
constexpr double kBlockSpan = 500.0;

} // namespace

SlateTexture::SlateTexture(uint32_t seed) : noise_(seed) {}

Slab SlateTexture::SlabFor(CellPos cell, int boardSize) const {
    const int index = SlabNumber(cell, boardSize);
    Slab slab;
    slab.offsetU = noise_.Unit(index, 0, 11) * kBlockSpan;
    slab.offsetV = noise_.Unit(index, 0, 12) * kBlockSpan;
    slab.tone = 0.94 + 0.1 * noise_.Unit(index, 0, 13);
    slab.warmth = 0.03 * (noise_.Unit(index, 0, 14) - 0.5);
    slab.turned = noise_.Unit(index, 0, 15) < 0.5;
    return slab;
}

double SlateTexture::Height(double along, double across) const {
    const double relief =
        noise_.Fractal(along * kReliefAlong, across * kReliefAcross, 4) * kLayers + 2 * kLayers;
    const double layer = std::floor(relief);
    return layer + SmoothStep(1.0 - kStepShare, 1.0, relief - layer);
}

StoneSample SlateTexture::At(const Slab& slab, double u, double v, double tilePixels) const {
    const double along = (slab.turned ? v : u) + slab.offsetU;
    const double across = (slab.turned ? u : v) + slab.offsetV;

    const double height = Height(along, across);
    const double slopeAlong = (Height(along + kSlopeStep, across) - height) / kSlopeStep;
    const double slopeAcross = (Height(along, across + kSlopeStep) - height) / kSlopeStep;
    const double layer = std::floor(height);
    const double layerTone =
        kLayerShade * (2.0 * noise_.Unit(static_cast<int32_t>(layer), 0, 21) - 1.0);

    const double cloud = noise_.Fractal(along * kCloudScale + 9.1, across * kCloudScale, 3);
    const double green = SmoothStep(-0.3, 0.5, cloud) * kGreenShare;
    const double lamina = kLaminaDepth *
                          noise_.Value(along * kLaminaAlong, across * kLaminaAcross) *
                          Noise::Resolved(kLaminaAcross, tilePixels);
    const double fine = kFineDepth * noise_.Value(along * kFineAlong, across * kFineAcross) *
                        Noise::Resolved(kFineAcross, tilePixels);
    const double grain = kGrainDepth * noise_.Value(along * kGrainScale, across * kGrainScale) *
                         Noise::Resolved(kGrainScale, tilePixels);
    const double f = slab.tone * (1.0 + layerTone + lamina + fine + grain);

    StoneSample out;
    out.albedo = {(kBlueSlate.r + (kGreenSlate.r - kBlueSlate.r) * green) * f * (1 + slab.warmth),
                  (kBlueSlate.g + (kGreenSlate.g - kBlueSlate.g) * green) * f,
                  (kBlueSlate.b + (kGreenSlate.b - kBlueSlate.b) * green) * f * (1 - slab.warmth)};
    // A terrace rises towards higher layers, so its face leans the other way.
    const double tiltAlong = -kTiltDepth * slopeAlong;
    const double tiltAcross = -kTiltDepth * slopeAcross;
    const double rough = kRoughDepth * Noise::Resolved(kRoughScale, tilePixels);
    out.tiltU = (slab.turned ? tiltAcross : tiltAlong) +
                rough * noise_.Value(u * kRoughScale + 2.1, v * kRoughScale + slab.offsetU);
    out.tiltV = (slab.turned ? tiltAlong : tiltAcross) +
                rough * noise_.Value(u * kRoughScale + 6.5, v * kRoughScale + slab.offsetV);
    const double speck = noise_.Value(along * kMicaScale + 4.4, across * kMicaScale + 1.7);
    // Specks finer than a pixel still glint now and then, as they do on the real stone.
    out.glint = SmoothStep(kMicaThreshold, 1.0, speck);
    return out;
}

} // namespace orvi::boards
