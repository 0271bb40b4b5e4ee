#include "StoneField.h"

#include <cmath>

namespace orvi::marbles {

namespace {

// Rings grow round a point this far from the middle, outside the ball, so that they cross it
// as arcs the way they show in a cut piece of malachite.
constexpr double kRingCentre = 1.35;
// Edges between layers and round veins are soft over this share of a layer.
constexpr double kLayerEdge = 0.06;
// Veins are this thin where share is 1, as a share of the noise's spread.
constexpr double kVeinWidth = 0.10;
// Grains and flecks are this many times finer than the figure.
constexpr double kGrainScale = 9.0;
constexpr double kFleckScale = 30.0;
// Fibres vary a little in brightness along their length.
constexpr double kFibreStreaks = 0.18;
constexpr double kFibreFineness = 14.0;
constexpr double kTilt = 0.6;
// The ground mass is never quite even.
constexpr double kMottle = 0.10;

Vec3 Across(const Vec3& axis) {
    const Vec3 other = std::fabs(axis.z) < 0.9 ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
    return Normalize(Cross(axis, other));
}

// Where the noise reaches above a threshold on about `share` of the surface.
double Threshold(double share) {
    return 0.45 - 0.9 * share;
}

} // namespace

StoneField::StoneField(const StoneRecipe& recipe, uint64_t seed)
    : recipe_(recipe), across_(Across(recipe.axis)), shape_(seed), grain_(seed * 31 + 7),
      flecks_(seed * 57 + 11) {}

double StoneField::Layers(double t) const {
    // Inside each layer the vein mineral takes the first `share` of it.
    const double f = t - std::floor(t);
    return SmoothStep(0.0, kLayerEdge, f) *
           (1.0 - SmoothStep(recipe_.share, recipe_.share + kLayerEdge, f));
}

double StoneField::VeinWeight(const Vec3& p) const {
    const double bend = recipe_.warp * shape_.Fractal(p * 1.7, 4);
    switch (recipe_.figure) {
    case Figure::Banded:
        return Layers(Dot(p, recipe_.axis) * recipe_.scale + bend);
    case Figure::Ringed:
        return Layers(Length(p - recipe_.axis * kRingCentre) * recipe_.scale + bend);
    case Figure::Fibrous:
        return Layers(Dot(p, across_) * recipe_.scale + bend);
    case Figure::Veined: {
        const double ridge = std::fabs(shape_.Fractal(p * recipe_.scale + Vec3(bend), 5));
        const double width = kVeinWidth * recipe_.share;
        return 1.0 - SmoothStep(width * 0.5, width, ridge);
    }
    case Figure::Speckled: {
        const double t = Threshold(recipe_.share);
        const double g = grain_.At(p * (recipe_.scale * kGrainScale)) + 0.3 * bend;
        return SmoothStep(t - 0.04, t + 0.04, g);
    }
    case Figure::Clouded: {
        const double t = Threshold(recipe_.share);
        const double c = shape_.Fractal(p * recipe_.scale + Vec3(bend), 5);
        return SmoothStep(t - 0.15, t + 0.15, c);
    }
    }
    return 0.0;
}

StoneSample StoneField::At(const Vec3& p) const {
    StoneSample s;
    const double mottle = 1.0 + kMottle * grain_.Fractal(p * 3.1, 3);
    s.albedo = Mix(recipe_.base, recipe_.vein, VeinWeight(p)) * mottle;
    if (recipe_.figure == Figure::Fibrous) {
        // Squeezed across the fibres, stretched along them.
        const Vec3 q = p * kFibreFineness - recipe_.axis * (Dot(p, recipe_.axis) * kFibreFineness);
        s.albedo *= 1.0 + kFibreStreaks * grain_.At(q);
        s.fibre = 1.0;
    }
    if (recipe_.accents > 0.0) {
        const Vec3 q = p * (recipe_.scale * kFleckScale);
        const double t = Threshold(recipe_.accents);
        const double weight = SmoothStep(t, t + 0.05, flecks_.At(q));
        s.albedo = Mix(s.albedo, recipe_.accent, weight);
        s.metal = weight * recipe_.metallic;
        if (s.metal > 0.0) {
            s.tilt = Vec3(flecks_.At(q * 0.5 + Vec3(41.0)), flecks_.At(q * 0.5 + Vec3(83.0)),
                          flecks_.At(q * 0.5 + Vec3(127.0))) *
                     kTilt;
        }
    }
    return s;
}

} // namespace orvi::marbles
