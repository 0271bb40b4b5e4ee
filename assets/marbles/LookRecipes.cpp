/*
 * Fills in look and recipe values only; nothing is drawn here and no state is kept between calls.
 * A sheet or fleck recipe is built first, then copied into a look that starts out as plain glass.
 * Fields left unassigned keep the defaults of their struct.
 */
#include "LookRecipes.h"

namespace orvi::marbles {

namespace {

// A touch of scattering in every glass, so that even the darkest shows its colour.
constexpr double kHaze = 0.02;

} // namespace

MarbleLook LookRecipes::Plain(Vec3 tint, double glow, uint64_t seed) {
    MarbleLook look;
    look.pattern = Pattern::Plain;
    look.tint = tint;
    look.haze = kHaze;
    look.glow = glow;
    look.seed = seed;
    return look;
}

// Haze and glow stay at 0, since both describe glass.
MarbleLook LookRecipes::Opaque(Vec3 albedo, double opalescence, uint64_t seed) {
    MarbleLook look;
    look.pattern = Pattern::Opaque;
    look.tint = albedo;
    look.opalescence = opalescence;
    look.seed = seed;
    return look;
}

MarbleLook LookRecipes::WithSheets(Pattern pattern, Vec3 tint, double glow,
                                   const SheetRecipe& sheets, uint64_t seed) {
    MarbleLook look = Plain(tint, glow, seed);
    // Has to follow the call to Plain, which sets its own pattern.
    look.pattern = pattern;
    look.sheets = sheets;
    return look;
}

MarbleLook LookRecipes::WithFlecks(Pattern pattern, Vec3 tint, double glow,
                                   const FleckRecipe& flecks, uint64_t seed) {
    MarbleLook look = Plain(tint, glow, seed);
    look.pattern = pattern;
    look.flecks = flecks;
    return look;
}

// Works on a copy and replaces the haze instead of adding to it: 0.25 takes the place of the usual
// 0.02.
MarbleLook LookRecipes::Hazy(MarbleLook look, double haze) {
    look.haze = haze;
    return look;
}

SheetRecipe LookRecipes::Swirl(Vec3 a, Vec3 b, Vec3 axis, double inner, double outer,
                               double twist) {
    SheetRecipe s;
    s.vanes = 4;
    s.twist = twist;
    s.innerRadius = inner;
    s.outerRadius = outer;
    s.thickness = 0.030;
    s.warp = 0.45;
    s.density = 45.0;
    s.streaks = 0.35;
    s.colourA = a;
    s.colourB = b;
    // Callers may pass an axis of any length but zero; (0.6, 1.0, 0.2) is about 1.18 long.
    s.axis = Normalize(axis);
    return s;
}

SheetRecipe LookRecipes::Ribbons(Vec3 colour) {
    SheetRecipe s;
    s.vanes = 4;
    s.twist = 1.7;
    s.innerRadius = 0.14;
    s.outerRadius = 0.44;
    s.thickness = 0.028;
    s.warp = 0.12;
    s.density = 60.0;
    s.streaks = 0.15;
    s.colourA = colour;
    s.colourB = colour;
    s.axis = Normalize(Vec3(0.30, 0.82, -0.57));
    s.phase = 0.785;
    return s;
}

FleckRecipe LookRecipes::Flakes(int count, double inner, double minRadius, double maxRadius,
                                Vec3 colour, double metallic) {
    FleckRecipe f;
    f.count = count;
    f.minRadius = minRadius;
    f.maxRadius = maxRadius;
    f.inner = inner;
    // Keep inner below this: FleckField::Scatter redraws until count points lie between the two,
    // so a larger inner would leave it looping forever.
    f.reach = 0.92;
    f.colour = colour;
    f.metallic = metallic;
    return f;
}

FleckRecipe LookRecipes::Dots(int count, double radius, Vec3 colour) {
    FleckRecipe f;
    f.count = count;
    // A radius of 0.22 gives dots from 0.187 to 0.22.
    f.minRadius = radius * 0.85;
    f.maxRadius = radius;
    // A shell above 0 makes FleckField space the dots evenly and ignore inner and reach. The rim
    // of a flat dot lies farther out than its centre: at radius 0.22 it reaches sqrt(0.84² +
    // 0.22²), about 0.87, still inside the unit sphere.
    f.shell = 0.84;
    f.opacity = 0.97;
    f.colour = colour;
    return f;
}

MarbleLook LookRecipes::Polished(const StoneRecipe& stone, uint64_t seed) {
    MarbleLook look;
    look.pattern = Pattern::Stone;
    look.tint = stone.base;
    look.stone = stone;
    // Comes after the whole recipe is copied, or the copy would overwrite the unit axis.
    look.stone.axis = Normalize(stone.axis);
    look.seed = seed;
    return look;
}

SheetRecipe LookRecipes::CatsEye(int vanes, Vec3 a, Vec3 b, Vec3 axis, double outer, double twist) {
    SheetRecipe s;
    s.vanes = vanes;
    s.twist = twist;
    s.innerRadius = 0.0;
    s.outerRadius = outer;
    s.thickness = 0.020;
    s.warp = 0.06;
    s.density = 70.0;
    s.streaks = 0.20;
    s.colourA = a;
    s.colourB = b;
    s.axis = Normalize(axis);
    return s;
}

} // namespace orvi::marbles
