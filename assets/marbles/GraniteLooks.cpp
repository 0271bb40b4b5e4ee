#include "GraniteLooks.h"

#include "LookRecipes.h"

namespace orvi::marbles {

MarbleLook::Table GraniteLooks::Make() {
    using R = LookRecipes;
    // Glass tints are the share of light that survives the full diameter, in linear light;
    // the number after a tint is the brightness of its glow opposite the light.
    // Besides its pattern every look has a mean colour of its own, spread over lightness and both
    // opponent axes so that they stay apart also for a player who lacks one kind of cone; the
    // distinctness test holds them to it, and orvi_marble_tune spreads them.
    return {{
        // 0: black glass with rust-red bands running just under the surface.
        R::WithSheets(Pattern::Swirl, Vec3(0.0396, 0.00293, 0.00072), 0.9,
                      R::Swirl(Vec3(1.0, 0.0936, 0.017), Vec3(1.0, 0.0936, 0.017),
                               Vec3(0.6, 1.0, 0.2), 0.58, 0.95, 2.4),
                      101),
        // 1: deep blue glass.
        R::Plain(Vec3(0.00145, 0.00205, 0.686), 2.4, 102),
        // 2: magenta glass with a pink swirl.
        R::WithSheets(Pattern::Swirl, Vec3(0.465, 0.00461, 0.121), 1.8,
                      R::Swirl(Vec3(0.989, 0.203, 0.415), Vec3(0.989, 0.203, 0.415),
                               Vec3(-0.5, 1.0, 0.3), 0.42, 0.80, 3.0),
                      103),
        // 3: blue glass with a snow of small white flecks.
        R::WithFlecks(Pattern::Flecks, Vec3(0.0041, 0.206, 1.0), 1.8,
                      R::Flakes(300, 0.45, 0.020, 0.034, Vec3(0.342, 0.984, 1.0), 0.0), 104),
        // 4: clear glass with cyan vanes in the middle.
        R::Hazy(R::WithSheets(Pattern::Ribbons, Vec3(0.221, 1.0, 0.989), 0.75,
                              R::Ribbons(Vec3(0.0501, 1.0, 0.989)), 105),
                0.25),
        // 5: dark plum glass, nearly black.
        R::Plain(Vec3(0.00134, 0.00021, 0.025), 2.4, 106),
        // 6: pale lavender glass, the lightest of the plain ones.
        R::Plain(Vec3(0.367, 0.338, 0.757), 2.3, 107),
        // 7: amber glass.
        R::Plain(Vec3(1.0, 0.483, 0.00438), 2.0, 108),
        // 8: green glass.
        R::Plain(Vec3(0.381, 1.0, 0.242), 2.4, 109),
        // 9: opaque light blue.
        R::Opaque(Vec3(0.0, 0.501, 1.0), 0.0, 110),
        // 10: opaque pale yellow.
        R::Opaque(Vec3(0.801, 1.0, 0.266), 0.05, 111),
        // 11: clear glass with orange and yellow bands.
        R::WithSheets(Pattern::Swirl, Vec3(1.0, 0.914, 0.104), 0.75,
                      R::Swirl(Vec3(1.0, 0.435, 0.0), Vec3(1.0, 0.925, 0.0), Vec3(0.3, 1.0, -0.4),
                               0.40, 0.80, 2.6),
                      112),
        // 12: fire-red glass with gold leaf just under the surface, where the red hides it least.
        R::WithFlecks(Pattern::Flecks, Vec3(0.486, 0.0369, 0.00107), 2.1,
                      R::Flakes(400, 0.70, 0.034, 0.054, Vec3(1.0, 0.835, 0.041), 0.6), 113),
        // 13: dark violet glass with large white flecks.
        R::WithFlecks(Pattern::Flecks, Vec3(0.152, 0.011, 0.285), 2.1,
                      R::Flakes(80, 0.50, 0.050, 0.070, Vec3(0.796, 0.421, 0.838), 0.0), 114),
        // 14: opaque pale mint.
        R::Opaque(Vec3(0.443, 1.0, 0.524), 0.04, 115),
        // 15: pale pink glass with yellow-green spots.
        R::Hazy(R::WithFlecks(Pattern::Spots, Vec3(0.927, 0.572, 0.999), 1.2,
                              R::Dots(16, 0.22, Vec3(0.558, 0.823, 0.0532)), 116),
                0.06),
    }};
}

} // namespace orvi::marbles
