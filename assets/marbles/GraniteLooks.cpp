#include "GraniteLooks.h"

#include "LookRecipes.h"

namespace orvi::marbles {

MarbleLook::Table GraniteLooks::Make() {
    using R = LookRecipes;
    constexpr Vec3 kRust{1.0, 0.18, 0.077};
    constexpr Vec3 kPink{1.0, 0.36, 0.48};
    constexpr Vec3 kOrange{1.0, 0.41, 0.0};
    constexpr Vec3 kYellow{1.0, 0.87, 0.0};
    constexpr Vec3 kCyan{0.17, 1.0, 1.0};
    constexpr Vec3 kWhite{1.0};
    constexpr Vec3 kGold{1.0, 0.78, 0.04};
    constexpr Vec3 kYellowGreen{0.55, 0.85, 0.04};
    // Glass tints are the share of light that survives the full diameter, in linear light;
    // the number after a tint is the brightness of its glow opposite the light.
    // Besides its pattern every look has a mean colour of its own, spread over lightness and both
    // opponent axes so that they stay apart also for a player who lacks one kind of cone; the
    // distinctness test holds them to it.
    return {{
        // 0: black glass with rust-red bands running just under the surface.
        R::WithSheets(Pattern::Swirl, Vec3(0.03, 0.0053, 0.0031), 0.9,
                      R::Swirl(kRust, kRust, Vec3(0.6, 1.0, 0.2), 0.58, 0.95, 2.4), 101),
        // 1: deep blue glass.
        R::Plain(Vec3(0.0075, 0.0072, 0.83), 2.4, 102),
        // 2: magenta glass with a pink swirl.
        R::WithSheets(Pattern::Swirl, Vec3(0.47, 0.0082, 0.14), 1.8,
                      R::Swirl(kPink, kPink, Vec3(-0.5, 1.0, 0.3), 0.42, 0.80, 3.0), 103),
        // 3: blue glass with a snow of small white flecks.
        R::WithFlecks(Pattern::Flecks, Vec3(0.012, 0.2, 1.0), 1.8,
                      R::Flakes(300, 0.45, 0.020, 0.034, kWhite, 0.0), 104),
        // 4: clear glass with cyan vanes in the middle.
        R::Hazy(R::WithSheets(Pattern::Ribbons, Vec3(0.75, 1.0, 1.0), 0.75, R::Ribbons(kCyan), 105),
                0.25),
        // 5: dark plum glass, nearly black.
        R::Plain(Vec3(0.0069, 0.0004, 0.039), 2.4, 106),
        // 6: pale lavender glass, the lightest of the plain ones.
        R::Plain(Vec3(0.45, 0.47, 0.84), 2.3, 107),
        // 7: amber glass.
        R::Plain(Vec3(1.0, 0.45, 0.012), 2.0, 108),
        // 8: green glass.
        R::Plain(Vec3(0.27, 0.99, 0.23), 2.4, 109),
        // 9: opaque light blue.
        R::Opaque(Vec3(0.0, 0.51, 1.0), 0.0, 110),
        // 10: opaque pale yellow.
        R::Opaque(Vec3(1.0, 1.0, 0.29), 0.05, 111),
        // 11: clear glass with orange and yellow bands.
        R::WithSheets(Pattern::Swirl, Vec3(1.0, 0.86, 0.25), 0.75,
                      R::Swirl(kOrange, kYellow, Vec3(0.3, 1.0, -0.4), 0.40, 0.80, 2.6), 112),
        // 12: fire-red glass with gold leaf just under the surface, where the red hides it least.
        R::WithFlecks(Pattern::Flecks, Vec3(0.46, 0.033, 0.001), 2.1,
                      R::Flakes(400, 0.70, 0.034, 0.054, kGold, 0.6), 113),
        // 13: dark violet glass with large white flecks.
        R::WithFlecks(Pattern::Flecks, Vec3(0.19, 0.026, 0.34), 2.1,
                      R::Flakes(80, 0.50, 0.050, 0.070, kWhite, 0.0), 114),
        // 14: opaque pale mint.
        R::Opaque(Vec3(0.66, 1.0, 0.62), 0.04, 115),
        // 15: pale pink glass with yellow-green spots.
        R::Hazy(R::WithFlecks(Pattern::Spots, Vec3(1.0, 0.59, 1.0), 1.2,
                              R::Dots(16, 0.22, kYellowGreen), 116),
                0.06),
    }};
}

} // namespace orvi::marbles
