#include "WoodLooks.h"

#include "LookRecipes.h"

namespace orvi::marbles {

MarbleLook::Table WoodLooks::Make() {
    using R = LookRecipes;
    const Vec3 upright(0.15, 1.0, 0.10);
    const Vec3 tilted(0.45, 0.85, -0.30);
    // Warm, clear glass for the wooden board: the player looks into every marble and sees its
    // cat's eye, swirl or flakes from the side. Glass tints are the share of light surviving the
    // full diameter, in linear light, each followed by the brightness of its glow. The colours are
    // as orvi_marble_tune spread them, apart for every kind of eye.
    return {{
        // 0: clear glass with a red cat's eye.
        R::WithSheets(
            Pattern::Swirl, Vec3(1.0), 0.8,
            R::CatsEye(3, Vec3(0.916, 0.105, 0.172), Vec3(0.916, 0.105, 0.172), upright, 0.55, 1.1),
            301),
        // 1: clear glass with a blue cat's eye.
        R::WithSheets(
            Pattern::Swirl, Vec3(0.826, 0.859, 1.0), 0.8,
            R::CatsEye(3, Vec3(0.0861, 0.274, 1.0), Vec3(0.0861, 0.274, 1.0), tilted, 0.55, 1.3),
            302),
        // 2: bottle green glass with a yellow cat's eye.
        R::WithSheets(
            Pattern::Swirl, Vec3(0.23, 0.753, 0.11), 1.6,
            R::CatsEye(4, Vec3(0.816, 0.931, 0.053), Vec3(0.816, 0.931, 0.053), tilted, 0.55, 0.9),
            303),
        // 3: cobalt glass with a lilac swirl.
        R::WithSheets(Pattern::Swirl, Vec3(0.017, 0.0262, 0.658), 1.8,
                      R::Swirl(Vec3(0.806, 0.467, 1.0), Vec3(0.806, 0.467, 1.0),
                               Vec3(-0.4, 1.0, 0.3), 0.45, 0.85, 2.8),
                      304),
        // 4: honey amber glass.
        R::Plain(Vec3(0.81, 0.435, 0.0203), 2.0, 305),
        // 5: ruby glass.
        R::Plain(Vec3(0.282, 0.0267, 0.00835), 2.4, 306),
        // 6: deep teal glass full of copper flakes, like aventurine.
        R::WithFlecks(Pattern::Flecks, Vec3(0.0139, 0.113, 0.195), 2.0,
                      R::Flakes(500, 0.35, 0.018, 0.030, Vec3(1.0, 0.407, 0.0887), 0.9), 307),
        // 7: clear glass with orange ribbons round a clear core.
        R::Hazy(R::WithSheets(Pattern::Ribbons, Vec3(1.0, 0.94, 0.903), 0.9,
                              R::Ribbons(Vec3(1.0, 0.53, 0.0817)), 308),
                0.10),
        // 8: blue-grey glass, as old bottles are.
        R::Plain(Vec3(0.325, 0.451, 0.787), 1.4, 309),
        // 9: milky opal glass.
        R::Opaque(Vec3(0.666, 0.956, 1.0), 0.35, 310),
        // 10: black glass with an ember-red swirl.
        R::WithSheets(Pattern::Swirl, Vec3(0.00132, 0.00052, 0.00186), 0.9,
                      R::Swirl(Vec3(0.111, 0.0195, 0.00621), Vec3(0.111, 0.0364, 0.0155),
                               Vec3(0.5, 1.0, 0.1), 0.50, 0.92, 2.2),
                      311),
        // 11: violet glass with a snow of white flecks.
        R::WithFlecks(Pattern::Flecks, Vec3(0.236, 0.0236, 0.543), 2.0,
                      R::Flakes(260, 0.45, 0.022, 0.036, Vec3(0.787), 0.0), 312),
        // 12: canary yellow glass with a green swirl.
        R::WithSheets(Pattern::Swirl, Vec3(1.0, 1.0, 0.0413), 1.6,
                      R::Swirl(Vec3(0.106, 1.0, 0.0622), Vec3(0.106, 1.0, 0.0622),
                               Vec3(0.3, 1.0, -0.4), 0.40, 0.80, 2.4),
                      313),
        // 13: clear glass with large cream spots.
        R::Hazy(R::WithFlecks(Pattern::Spots, Vec3(1.0, 1.0, 0.695), 1.0,
                              R::Dots(14, 0.22, Vec3(1.0, 1.0, 0.914)), 314),
                0.05),
        // 14: opaque sky blue.
        R::Opaque(Vec3(0.19, 0.6, 1.0), 0.08, 315),
        // 15: smoky brown glass with a pale lime cat's eye.
        R::WithSheets(
            Pattern::Swirl, Vec3(0.266, 0.201, 0.0675), 1.6,
            R::CatsEye(3, Vec3(0.78, 1.0, 0.459), Vec3(0.78, 1.0, 0.459), upright, 0.55, 1.0), 316),
    }};
}

} // namespace orvi::marbles
