#pragma once

#include "GradientNoise.h"
#include "MarbleLook.h"

namespace orvi::marbles {

// What a polished stone shows at one point of its surface.
struct StoneSample {
    Vec3 albedo{0.5};
    double metal = 0.0; // 1 where a mirroring mineral lies in the surface
    Vec3 tilt;          // how far that mineral's face leans from the surface, for its glint
    double fibre = 0.0; // 1 where fibres lie in the surface and throw their shimmer
};

// The figure of a polished stone: which mineral lies where in the ball.
class StoneField {
public:
    // The figure the recipe asks for; each seed grows it anew.
    StoneField(const StoneRecipe& recipe, uint64_t seed);

    // The stone at point p of the unit sphere.
    StoneSample At(const Vec3& p) const;
    // The direction of the fibres, for their shimmer.
    const Vec3& FibreAxis() const { return recipe_.axis; }

private:
    double VeinWeight(const Vec3& p) const;
    double Layers(double t) const;

    StoneRecipe recipe_;
    Vec3 across_;
    GradientNoise shape_;
    GradientNoise grain_;
    GradientNoise flecks_;
};

} // namespace orvi::marbles
