#include "GraniteLooks.h"

#include "LookRecipes.h"

namespace orvi::marbles {

MarbleLook::Table GraniteLooks::Make() {
    using R = LookRecipes;
    constexpr Vec3 kOrange{1.0, 0.41, 0.0};
    constexpr Vec3 kYellow{1.0, 0.87, 0.0};
    // Glass tints are the share of light that survives the full diameter, in linear light;
    // the number after a tint is the brightness of its glow opposite the light.
    // Besides its pattern every look has a mean colour of its own, spread over lightness and both
    // opponent axes so that they stay apart also for a player who lacks one kind of cone; the
    // distinctness test holds them to it, and orvi_marble_tune spreads them.
    return {{
        // 0: black glass with rust-red bands running just under the surface.
        R::WithSheets(Pattern::Swirl, Vec3(0.0365, 0.00354, 0.00223), 0.9,
                      R::Swirl(Vec3(1.0, 0.12, 0.0554), Vec3(1.0, 0.12, 0.0554),
                               Vec3(0.6, 1.0, 0.2), 0.58, 0.95, 2.4),
                      101),
        // 1: deep blue glass.
        R::Plain(Vec3(0.00493, 0.0033, 0.653), 2.4, 102),
        // 2: magenta glass with a pink swirl.
        R::WithSheets(Pattern::Swirl, Vec3(0.463, 0.00808, 0.132), 1.8,
                      R::Swirl(Vec3(0.985, 0.355, 0.452), Vec3(0.985, 0.355, 0.452),
                               Vec3(-0.5, 1.0, 0.3), 0.42, 0.80, 3.0),
                      103),
        // 3: blue glass with a snow of small white flecks.
        R::WithFlecks(Pattern::Flecks, Vec3(0.00944, 0.2, 1.0), 1.8,
                      R::Flakes(300, 0.45, 0.020, 0.034, Vec3(0.787, 1.0, 1.0), 0.0), 104),
        // 4: clear glass with cyan vanes in the middle.
        R::Hazy(R::WithSheets(Pattern::Ribbons, Vec3(0.412, 1.0, 1.0), 0.75,
                              R::Ribbons(Vec3(0.0933, 1.0, 1.0)), 105),
                0.25),
        // 5: dark plum glass, nearly black.
        R::Plain(Vec3(0.00379, 0.000451, 0.0307), 2.4, 106),
        // 6: pale lavender glass, the lightest of the plain ones.
        R::Plain(Vec3(0.417, 0.387, 0.84), 2.3, 107),
        // 7: amber glass.
        R::Plain(Vec3(0.985, 0.443, 0.0103), 2.0, 108),
        // 8: green glass.
        R::Plain(Vec3(0.359, 1.0, 0.259), 2.4, 109),
        // 9: opaque light blue.
        R::Opaque(Vec3(0.0, 0.495, 1.0), 0.0, 110),
        // 10: opaque pale yellow.
        R::Opaque(Vec3(1.0, 1.0, 0.308), 0.05, 111),
        // 11: clear glass with orange and yellow bands.
        R::WithSheets(Pattern::Swirl, Vec3(1.0, 0.86, 0.25), 0.75,
                      R::Swirl(kOrange, kYellow, Vec3(0.3, 1.0, -0.4), 0.40, 0.80, 2.6), 112),
        // 12: fire-red glass with gold leaf just under the surface, where the red hides it least.
        R::WithFlecks(Pattern::Flecks, Vec3(0.446, 0.032, 0.00106), 2.1,
                      R::Flakes(400, 0.70, 0.034, 0.054, Vec3(0.97, 0.757, 0.0425), 0.6), 113),
        // 13: dark violet glass with large white flecks.
        R::WithFlecks(Pattern::Flecks, Vec3(0.169, 0.0231, 0.302), 2.1,
                      R::Flakes(80, 0.50, 0.050, 0.070, Vec3(0.887), 0.0), 114),
        // 14: opaque pale mint.
        R::Opaque(Vec3(0.622, 1.0, 0.567), 0.04, 115),
        // 15: pale pink glass with yellow-green spots.
        R::Hazy(R::WithFlecks(Pattern::Spots, Vec3(1.0, 0.573, 1.0), 1.2,
                              R::Dots(16, 0.22, Vec3(0.602, 0.825, 0.0451)), 116),
                0.06),
    }};
}

} // namespace orvi::marbles
