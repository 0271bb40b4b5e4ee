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
            Pattern::Swirl, Vec3(0.977, 0.835, 1.0), 0.8,
            R::CatsEye(3, Vec3(1.0, 0.0897, 0.298), Vec3(1.0, 0.0897, 0.298), upright, 0.55, 1.1),
            301),
        // 1: pale blue glass with a deep blue cat's eye.
        R::WithSheets(
            Pattern::Swirl, Vec3(0.454, 0.7, 1.0), 0.8,
            R::CatsEye(3, Vec3(0.0473, 0.224, 1.0), Vec3(0.0473, 0.224, 1.0), tilted, 0.55, 1.3),
            302),
        // 2: bottle green glass with a yellow cat's eye.
        R::WithSheets(Pattern::Swirl, Vec3(0.261, 0.683, 0.0733), 1.6,
                      R::CatsEye(4, Vec3(0.926, 0.845, 0.0353), Vec3(0.926, 0.845, 0.0353), tilted,
                                 0.55, 0.9),
                      303),
        // 3: cobalt glass with a lilac swirl.
        R::WithSheets(Pattern::Swirl, Vec3(0.00876, 0.00747, 0.731), 1.8,
                      R::Swirl(Vec3(0.416, 0.133, 0.98), Vec3(0.416, 0.133, 0.98),
                               Vec3(-0.4, 1.0, 0.3), 0.45, 0.85, 2.8),
                      304),
        // 4: honey amber glass.
        R::Plain(Vec3(0.731, 0.302, 0.0128), 2.0, 305),
        // 5: ruby glass.
        R::Plain(Vec3(0.349, 0.0309, 0.00442), 2.4, 306),
        // 6: deep blue glass full of copper flakes, like goldstone.
        R::WithFlecks(Pattern::Flecks, Vec3(0.0074, 0.0673, 0.208), 2.0,
                      R::Flakes(500, 0.35, 0.018, 0.030, Vec3(0.532, 0.242, 0.0949), 0.9), 307),
        // 7: clear glass with orange ribbons round a clear core.
        R::Hazy(R::WithSheets(Pattern::Ribbons, Vec3(1.0, 0.939, 0.844), 0.9,
                              R::Ribbons(Vec3(1.0, 0.529, 0.0764)), 308),
                0.10),
        // 8: pale violet glass, as old bottles turn in the sun.
        R::Plain(Vec3(0.353, 0.298, 0.905), 1.4, 309),
        // 9: milky opal glass.
        R::Opaque(Vec3(0.646, 0.948, 0.978), 0.35, 310),
        // 10: black glass with an ember-red swirl.
        R::WithSheets(Pattern::Swirl, Vec3(0.00164, 0.000331, 0.00229), 0.9,
                      R::Swirl(Vec3(0.138, 0.0124, 0.00764), Vec3(0.138, 0.0231, 0.0191),
                               Vec3(0.5, 1.0, 0.1), 0.50, 0.92, 2.2),
                      311),
        // 11: violet glass with a snow of pale lilac flecks.
        R::WithFlecks(Pattern::Flecks, Vec3(0.178, 0.00884, 0.528), 2.0,
                      R::Flakes(260, 0.45, 0.022, 0.036, Vec3(0.593, 0.295, 0.765), 0.0), 312),
        // 12: canary yellow glass with a green swirl.
        R::WithSheets(Pattern::Swirl, Vec3(0.953, 1.0, 0.0175), 1.6,
                      R::Swirl(Vec3(0.12, 1.0, 0.0264), Vec3(0.12, 1.0, 0.0264),
                               Vec3(0.3, 1.0, -0.4), 0.40, 0.80, 2.4),
                      313),
        // 13: clear glass with large cream spots.
        R::Hazy(R::WithFlecks(Pattern::Spots, Vec3(1.0, 1.0, 0.671), 1.0,
                              R::Dots(14, 0.22, Vec3(1.0, 1.0, 0.882)), 314),
                0.05),
        // 14: opaque sky blue.
        R::Opaque(Vec3(0.121, 0.547, 1.0), 0.08, 315),
        // 15: smoky brown glass with a cream cat's eye.
        R::WithSheets(
            Pattern::Swirl, Vec3(0.459, 0.35, 0.153), 1.6,
            R::CatsEye(3, Vec3(0.991, 1.0, 0.844), Vec3(0.991, 1.0, 0.844), upright, 0.55, 1.0),
            316),
    }};
}

} // namespace orvi::marbles
