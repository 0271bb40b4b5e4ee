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
        // 0: clear glass with a rose-red cat's eye.
        R::WithSheets(
            Pattern::Swirl, Vec3(1.0, 0.874, 1.0), 0.8,
            R::CatsEye(3, Vec3(1.0, 0.0918, 0.291), Vec3(1.0, 0.0918, 0.291), upright, 0.55, 1.1),
            301),
        // 1: pale blue glass with a deep blue cat's eye.
        R::WithSheets(
            Pattern::Swirl, Vec3(0.493, 0.738, 1.0), 0.8,
            R::CatsEye(3, Vec3(0.0514, 0.236, 1.0), Vec3(0.0514, 0.236, 1.0), tilted, 0.55, 1.3),
            302),
        // 2: bottle green glass with a yellow cat's eye.
        R::WithSheets(Pattern::Swirl, Vec3(0.253, 0.706, 0.0756), 1.6,
                      R::CatsEye(4, Vec3(0.898, 0.873, 0.0364), Vec3(0.898, 0.873, 0.0364), tilted,
                                 0.55, 0.9),
                      303),
        // 3: cobalt glass with a lilac swirl.
        R::WithSheets(Pattern::Swirl, Vec3(0.0141, 0.0132, 0.746), 1.8,
                      R::Swirl(Vec3(0.669, 0.235, 1.0), Vec3(0.669, 0.235, 1.0),
                               Vec3(-0.4, 1.0, 0.3), 0.45, 0.85, 2.8),
                      304),
        // 4: honey amber glass.
        R::Plain(Vec3(0.78, 0.312, 0.0105), 2.0, 305),
        // 5: ruby glass.
        R::Plain(Vec3(0.262, 0.0332, 0.00499), 2.4, 306),
        // 6: deep blue glass full of copper flakes, like goldstone.
        R::WithFlecks(Pattern::Flecks, Vec3(0.00701, 0.0698, 0.207), 2.0,
                      R::Flakes(500, 0.35, 0.018, 0.030, Vec3(0.504, 0.251, 0.0942), 0.9), 307),
        // 7: clear glass with orange ribbons round a clear core.
        R::Hazy(R::WithSheets(Pattern::Ribbons, Vec3(1.0, 0.935, 0.841), 0.9,
                              R::Ribbons(Vec3(1.0, 0.527, 0.0761)), 308),
                0.10),
        // 8: pale violet glass, as old bottles turn in the sun.
        R::Plain(Vec3(0.345, 0.315, 0.88), 1.4, 309),
        // 9: milky opal glass.
        R::Opaque(Vec3(0.696, 1.0, 1.0), 0.35, 310),
        // 10: black glass with an ember-red swirl.
        R::WithSheets(Pattern::Swirl, Vec3(0.00214, 0.000486, 0.00327), 0.9,
                      R::Swirl(Vec3(0.18, 0.0182, 0.0109), Vec3(0.18, 0.034, 0.0272),
                               Vec3(0.5, 1.0, 0.1), 0.50, 0.92, 2.2),
                      311),
        // 11: violet glass with a snow of pale lilac flecks.
        R::WithFlecks(Pattern::Flecks, Vec3(0.191, 0.0154, 0.537), 2.0,
                      R::Flakes(260, 0.45, 0.022, 0.036, Vec3(0.636, 0.514, 0.778), 0.0), 312),
        // 12: canary yellow glass with a green swirl.
        R::WithSheets(Pattern::Swirl, Vec3(1.0, 1.0, 0.0259), 1.6,
                      R::Swirl(Vec3(0.126, 1.0, 0.039), Vec3(0.126, 1.0, 0.039),
                               Vec3(0.3, 1.0, -0.4), 0.40, 0.80, 2.4),
                      313),
        // 13: clear glass with large cream spots.
        R::Hazy(R::WithFlecks(Pattern::Spots, Vec3(1.0, 1.0, 0.671), 1.0,
                              R::Dots(14, 0.22, Vec3(1.0, 1.0, 0.882)), 314),
                0.05),
        // 14: opaque sky blue.
        R::Opaque(Vec3(0.13, 0.554, 0.995), 0.08, 315),
        // 15: smoky brown glass with a cream cat's eye.
        R::WithSheets(
            Pattern::Swirl, Vec3(0.376, 0.284, 0.117), 1.6,
            R::CatsEye(3, Vec3(1.0, 1.0, 0.797), Vec3(1.0, 1.0, 0.797), upright, 0.55, 1.0), 316),
    }};
}

} // namespace orvi::marbles
