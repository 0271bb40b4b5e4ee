#pragma once

#include "MarbleLook.h"

#include <cstdint>

namespace orvi::marbles {

// The building blocks every theme's looks are written with: kinds of glass and stone, and what
// is set into them.
class LookRecipes {
public:
    // Tinted glass; tint is the share of light surviving the full diameter, in linear light,
    // glow the brightness of the light focused opposite the key.
    static MarbleLook Plain(Vec3 tint, double glow, uint64_t seed);
    // Glazed porcelain of one colour, a little cloudy.
    static MarbleLook Opaque(Vec3 albedo, double opalescence, uint64_t seed);
    // Glass with twisted sheets set into it.
    static MarbleLook WithSheets(Pattern pattern, Vec3 tint, double glow, const SheetRecipe& sheets,
                                 uint64_t seed);
    // Glass with flakes or dots set into it.
    static MarbleLook WithFlecks(Pattern pattern, Vec3 tint, double glow, const FleckRecipe& flecks,
                                 uint64_t seed);
    // Polished stone grown in the given figure.
    static MarbleLook Polished(const StoneRecipe& stone, uint64_t seed);
    // The same look in glass that scatters more of the light towards the eye: lighter, milkier.
    static MarbleLook Hazy(MarbleLook look, double haze);

    // Four broad bands twisting round the axis between the two radii.
    static SheetRecipe Swirl(Vec3 a, Vec3 b, Vec3 axis, double inner, double outer, double twist);
    // Narrow ribbons spiralling round an empty core, clear glass showing between them.
    static SheetRecipe Ribbons(Vec3 colour);
    // A cat's eye: a few thin twisted blades meeting in the middle of the glass.
    static SheetRecipe CatsEye(int vanes, Vec3 a, Vec3 b, Vec3 axis, double outer, double twist);
    // Many small flakes between inner and the surface; metallic 1 for gold leaf.
    static FleckRecipe Flakes(int count, double inner, double minRadius, double maxRadius,
                              Vec3 colour, double metallic);
    // A few large dots lying just under the surface.
    static FleckRecipe Dots(int count, double radius, Vec3 colour);
};

} // namespace orvi::marbles
