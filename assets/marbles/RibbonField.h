#pragma once

#include "GlassBody.h"
#include "GradientNoise.h"
#include "MarbleLook.h"

namespace orvi::marbles {

// Twisted sheets of coloured glass inside a marble: one broad band for a swirl, several thin
// vanes for ribbons. Sheets are found by stepping along the path, with long strides where the
// nearest sheet is far away.
class RibbonField {
public:
    // The sheets of the recipe; the seed shapes their waviness and streaks.
    RibbonField(const SheetRecipe& recipe, uint64_t seed);

    // Gathers the sheets met on the straight path from start along unit dir for length.
    void March(const Vec3& start, const Vec3& dir, double length, const GlassBody& glass,
               InteriorPath& path) const;

private:
    struct Probe {
        double distance = 0.0; // roughly how far the nearest sheet surface is
        double inside = 0.0;   // 0 outside a sheet, 1 deep inside
        int blade = 0;
        Vec3 normal;
    };
    Probe Look(const Vec3& p) const;
    Radiance Colour(const Vec3& p, const Probe& probe, const GlassBody& glass) const;

    SheetRecipe recipe_;
    Vec3 across_;
    Vec3 side_;
    GradientNoise noise_;
};

} // namespace orvi::marbles
