#pragma once

#include "GlassBody.h"
#include "MarbleLook.h"

#include <vector>

namespace orvi::marbles {

// Flat round pieces set into the glass: a scatter of small flakes, or a few large dots lying
// just under the surface. Each piece is a disc met exactly by the path.
class FleckField {
public:
    // Places the pieces the recipe asks for; each seed places them anew.
    FleckField(const FleckRecipe& recipe, uint64_t seed);

    // Gathers the pieces met on the straight path from start along unit dir for length.
    void Trace(const Vec3& start, const Vec3& dir, double length, const GlassBody& glass,
               InteriorPath& path) const;

private:
    struct Disc {
        Vec3 centre;
        Vec3 normal;
        double radius = 0.0;
        double shade = 1.0; // each piece a little lighter or darker than the next
    };
    struct Hit {
        double t = 0.0;
        double alpha = 0.0;
        const Disc* disc = nullptr;
    };
    void Scatter(uint64_t seed);
    void Spread(uint64_t seed);
    Radiance Colour(const Disc& disc, const Vec3& p, const Vec3& dir, const GlassBody& glass) const;

    FleckRecipe recipe_;
    std::vector<Disc> discs_;
};

} // namespace orvi::marbles
