#include "MarbleLook.h"

#include <array>

namespace orvi::marbles {

namespace {

constexpr int kLooks = 16;
// A touch of scattering in every glass, so that even the darkest shows its colour.
constexpr double kHaze = 0.02;

MarbleLook Plain(Vec3 tint, double glow, uint64_t seed) {
    MarbleLook look;
    look.pattern = Pattern::Plain;
    look.tint = tint;
    look.haze = kHaze;
    look.glow = glow;
    look.seed = seed;
    return look;
}

MarbleLook Opaque(Vec3 albedo, double opalescence, uint64_t seed) {
    MarbleLook look;
    look.pattern = Pattern::Opaque;
    look.tint = albedo;
    look.opalescence = opalescence;
    look.seed = seed;
    return look;
}

MarbleLook WithSheets(Pattern pattern, Vec3 tint, double glow, const SheetRecipe& sheets,
                      uint64_t seed) {
    MarbleLook look = Plain(tint, glow, seed);
    look.pattern = pattern;
    look.sheets = sheets;
    return look;
}

MarbleLook WithFlecks(Pattern pattern, Vec3 tint, double glow, const FleckRecipe& flecks,
                      uint64_t seed) {
    MarbleLook look = Plain(tint, glow, seed);
    look.pattern = pattern;
    look.flecks = flecks;
    return look;
}

// The same look in glass that scatters more of the light towards the eye: lighter, milkier.
MarbleLook Hazy(MarbleLook look, double haze) {
    look.haze = haze;
    return look;
}

SheetRecipe Swirl(Vec3 a, Vec3 b, Vec3 axis, double inner, double outer, double twist) {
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
    s.axis = Normalize(axis);
    return s;
}

SheetRecipe Ribbons(Vec3 colour) {
    // Narrow ribbons spiralling round an empty core, clear glass showing between them.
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

FleckRecipe Flakes(int count, double inner, double minRadius, double maxRadius, Vec3 colour,
                   double metallic) {
    FleckRecipe f;
    f.count = count;
    f.minRadius = minRadius;
    f.maxRadius = maxRadius;
    f.inner = inner;
    f.reach = 0.92;
    f.colour = colour;
    f.metallic = metallic;
    return f;
}

FleckRecipe Dots(int count, double radius, Vec3 colour) {
    FleckRecipe f;
    f.count = count;
    f.minRadius = radius * 0.85;
    f.maxRadius = radius;
    f.shell = 0.84;
    f.opacity = 0.97;
    f.colour = colour;
    return f;
}

std::array<MarbleLook, kLooks> MakeLooks() {
    constexpr Vec3 kCream{0.48, 0.40, 0.20};
    constexpr Vec3 kPink{0.9, 0.35, 0.55};
    constexpr Vec3 kOrange{1.0, 0.40, 0.0};
    constexpr Vec3 kYellow{1.0, 0.85, 0.0};
    constexpr Vec3 kLightBlue{0.20, 0.55, 1.0};
    constexpr Vec3 kWhite{1.0};
    constexpr Vec3 kGold{1.0, 0.78, 0.04};
    constexpr Vec3 kYellowGreen{0.55, 0.85, 0.04};
    // Glass tints are the share of light that survives the full diameter, in linear light;
    // the number after a tint is the brightness of its glow opposite the light.
    // Besides its pattern every look has a mean colour of its own, spread over lightness and the
    // blue-yellow axis, the two that a player without green cones still tells apart; the
    // distinctness test holds them to it.
    return {{
        // 0: black glass with cream bands running just under the surface.
        WithSheets(Pattern::Swirl, Vec3(0.014, 0.012, 0.008), 0.9,
                   Swirl(kCream, kCream, Vec3(0.6, 1.0, 0.2), 0.58, 0.95, 2.4), 101),
        // 1: deep blue glass.
        Plain(Vec3(0.005, 0.024, 0.45), 2.4, 102),
        // 2: magenta glass with a pink swirl.
        WithSheets(Pattern::Swirl, Vec3(0.34, 0.008, 0.16), 1.8,
                   Swirl(kPink, kPink, Vec3(-0.5, 1.0, 0.3), 0.42, 0.80, 3.0), 103),
        // 3: blue glass with a snow of small white flecks.
        WithFlecks(Pattern::Flecks, Vec3(0.04, 0.27, 1.0), 1.8,
                   Flakes(300, 0.45, 0.020, 0.034, kWhite, 0.0), 104),
        // 4: clear glass with light-blue vanes in the middle.
        Hazy(WithSheets(Pattern::Ribbons, Vec3(0.90, 0.94, 0.95), 0.75, Ribbons(kLightBlue), 105),
             0.25),
        // 5: dark plum glass, nearly black.
        Plain(Vec3(0.023, 0.0004, 0.054), 2.4, 106),
        // 6: pale teal glass, the lightest of the plain ones.
        Plain(Vec3(0.44, 0.98, 0.82), 2.3, 107),
        // 7: amber glass.
        Plain(Vec3(0.98, 0.52, 0.04), 2.0, 108),
        // 8: green glass, leaning to blue so that it stays apart from amber for every eye.
        Plain(Vec3(0.08, 0.64, 0.20), 2.4, 109),
        // 9: opaque light blue.
        Opaque(Vec3(0.0, 0.58, 1.0), 0.0, 110),
        // 10: opaque pale yellow.
        Opaque(Vec3(1.0, 1.0, 0.34), 0.05, 111),
        // 11: clear glass with orange and yellow bands.
        WithSheets(Pattern::Swirl, Vec3(0.86, 0.84, 0.70), 0.75,
                   Swirl(kOrange, kYellow, Vec3(0.3, 1.0, -0.4), 0.40, 0.80, 2.6), 112),
        // 12: red glass with gold leaf just under the surface, where the red hides it least.
        WithFlecks(Pattern::Flecks, Vec3(0.32, 0.014, 0.001), 2.1,
                   Flakes(400, 0.70, 0.034, 0.054, kGold, 0.6), 113),
        // 13: dark violet glass with large white flecks.
        WithFlecks(Pattern::Flecks, Vec3(0.32, 0.028, 0.36), 2.1,
                   Flakes(80, 0.50, 0.050, 0.070, kWhite, 0.0), 114),
        // 14: opaque white.
        Opaque(Vec3(0.90, 0.90, 0.88), 0.04, 115),
        // 15: clear glass with yellow-green spots.
        Hazy(WithFlecks(Pattern::Spots, Vec3(0.99, 0.99, 0.80), 1.2, Dots(16, 0.22, kYellowGreen),
                        116),
             0.06),
    }};
}

} // namespace

const MarbleLook& MarbleLook::ForLook(int look) {
    static const std::array<MarbleLook, kLooks> looks = MakeLooks();
    return looks[static_cast<size_t>(look) % kLooks];
}

} // namespace orvi::marbles
