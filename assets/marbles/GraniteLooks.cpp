#include "GraniteLooks.h"

#include "LookRecipes.h"

namespace orvi::marbles {

MarbleLook::Table GraniteLooks::Make() {
    using R = LookRecipes;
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
        R::WithSheets(Pattern::Swirl, Vec3(0.014, 0.012, 0.008), 0.9,
                      R::Swirl(kCream, kCream, Vec3(0.6, 1.0, 0.2), 0.58, 0.95, 2.4), 101),
        // 1: deep blue glass.
        R::Plain(Vec3(0.005, 0.024, 0.45), 2.4, 102),
        // 2: magenta glass with a pink swirl.
        R::WithSheets(Pattern::Swirl, Vec3(0.34, 0.008, 0.16), 1.8,
                      R::Swirl(kPink, kPink, Vec3(-0.5, 1.0, 0.3), 0.42, 0.80, 3.0), 103),
        // 3: blue glass with a snow of small white flecks.
        R::WithFlecks(Pattern::Flecks, Vec3(0.04, 0.27, 1.0), 1.8,
                      R::Flakes(300, 0.45, 0.020, 0.034, kWhite, 0.0), 104),
        // 4: clear glass with light-blue vanes in the middle.
        R::Hazy(R::WithSheets(Pattern::Ribbons, Vec3(0.90, 0.94, 0.95), 0.75,
                              R::Ribbons(kLightBlue), 105),
                0.25),
        // 5: dark plum glass, nearly black.
        R::Plain(Vec3(0.023, 0.0004, 0.054), 2.4, 106),
        // 6: pale teal glass, the lightest of the plain ones.
        R::Plain(Vec3(0.44, 0.98, 0.82), 2.3, 107),
        // 7: amber glass.
        R::Plain(Vec3(0.98, 0.52, 0.04), 2.0, 108),
        // 8: green glass, leaning to blue so that it stays apart from amber for every eye.
        R::Plain(Vec3(0.08, 0.64, 0.20), 2.4, 109),
        // 9: opaque light blue.
        R::Opaque(Vec3(0.0, 0.58, 1.0), 0.0, 110),
        // 10: opaque pale yellow.
        R::Opaque(Vec3(1.0, 1.0, 0.34), 0.05, 111),
        // 11: clear glass with orange and yellow bands.
        R::WithSheets(Pattern::Swirl, Vec3(0.86, 0.84, 0.70), 0.75,
                      R::Swirl(kOrange, kYellow, Vec3(0.3, 1.0, -0.4), 0.40, 0.80, 2.6), 112),
        // 12: red glass with gold leaf just under the surface, where the red hides it least.
        R::WithFlecks(Pattern::Flecks, Vec3(0.32, 0.014, 0.001), 2.1,
                      R::Flakes(400, 0.70, 0.034, 0.054, kGold, 0.6), 113),
        // 13: dark violet glass with large white flecks.
        R::WithFlecks(Pattern::Flecks, Vec3(0.32, 0.028, 0.36), 2.1,
                      R::Flakes(80, 0.50, 0.050, 0.070, kWhite, 0.0), 114),
        // 14: opaque white.
        R::Opaque(Vec3(0.90, 0.90, 0.88), 0.04, 115),
        // 15: clear glass with yellow-green spots.
        R::Hazy(R::WithFlecks(Pattern::Spots, Vec3(0.99, 0.99, 0.80), 1.2,
                              R::Dots(16, 0.22, kYellowGreen), 116),
                0.06),
    }};
}

} // namespace orvi::marbles
