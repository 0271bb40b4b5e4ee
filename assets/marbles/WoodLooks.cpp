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
            Pattern::Swirl, Vec3(0.881, 1.0, 0.931), 0.8,
            R::CatsEye(3, Vec3(1.0, 0.119, 0.307), Vec3(1.0, 0.119, 0.307), upright, 0.55, 1.1),
            301),
        // 1: pale blue glass with a deep blue cat's eye.
        R::WithSheets(
            Pattern::Swirl, Vec3(0.353, 0.588, 1.0), 0.8,
            R::CatsEye(3, Vec3(0.0368, 0.188, 1.0), Vec3(0.0368, 0.188, 1.0), tilted, 0.55, 1.3),
            302),
        // 2: bottle green glass with a yellow cat's eye.
        R::WithSheets(Pattern::Swirl, Vec3(0.227, 0.641, 0.0587), 1.6,
                      R::CatsEye(4, Vec3(0.803, 0.793, 0.0284), Vec3(0.803, 0.793, 0.0284), tilted,
                                 0.55, 0.9),
                      303),
        // 3: cobalt glass with a magenta swirl.
        R::WithSheets(Pattern::Swirl, Vec3(0.0321, 0.00238, 0.888), 1.8,
                      R::Swirl(Vec3(1.0, 0.0278, 0.782), Vec3(1.0, 0.0278, 0.782),
                               Vec3(-0.4, 1.0, 0.3), 0.45, 0.85, 2.8),
                      304),
        // 4: burnt orange amber glass.
        R::Plain(Vec3(0.74, 0.107, 0.000394), 2.0, 305),
        // 5: dark garnet-red glass.
        R::Plain(Vec3(0.169, 0.0271, 0.000522), 2.4, 306),
        // 6: deep blue glass full of bronze flakes, like goldstone.
        R::WithFlecks(Pattern::Flecks, Vec3(0.00454, 0.0791, 0.258), 2.0,
                      R::Flakes(500, 0.35, 0.018, 0.030, Vec3(0.327, 0.284, 0.118), 0.9), 307),
        // 7: clear glass with orange ribbons round a clear core.
        R::Hazy(R::WithSheets(Pattern::Ribbons, Vec3(1.0, 0.996, 0.701), 0.9,
                              R::Ribbons(Vec3(1.0, 0.561, 0.0634)), 308),
                0.20),
        // 8: pale violet glass, as old bottles turn in the sun.
        R::Plain(Vec3(0.483, 0.363, 1.0), 1.4, 309),
        // 9: milky opal glass.
        R::Opaque(Vec3(0.525, 1.0, 0.965), 0.35, 310),
        // 10: black glass with a faint smoky swirl.
        R::WithSheets(Pattern::Swirl, Vec3(0.000614, 0.000584, 0.00816), 0.9,
                      R::Swirl(Vec3(0.0517, 0.0219, 0.0272), Vec3(0.0517, 0.0407, 0.068),
                               Vec3(0.5, 1.0, 0.1), 0.50, 0.92, 2.2),
                      311),
        // 11: violet glass with a snow of orchid flecks.
        R::WithFlecks(Pattern::Flecks, Vec3(0.182, 0.000396, 0.511), 2.0,
                      R::Flakes(260, 0.45, 0.022, 0.036, Vec3(0.605, 0.0132, 0.74), 0.0), 312),
        // 12: lime glass with a green swirl.
        R::WithSheets(Pattern::Swirl, Vec3(0.438, 1.0, 0.00222), 1.6,
                      R::Swirl(Vec3(0.0549, 1.0, 0.00336), Vec3(0.0549, 1.0, 0.00336),
                               Vec3(0.3, 1.0, -0.4), 0.40, 0.80, 2.4),
                      313),
        // 13: pale green-yellow glass with large cream spots.
        R::Hazy(R::WithFlecks(Pattern::Spots, Vec3(0.874, 1.0, 0.613), 1.0,
                              R::Dots(14, 0.22, Vec3(0.874, 1.0, 0.805)), 314),
                0.15),
        // 14: opaque sky blue.
        R::Opaque(Vec3(0.101, 0.5, 1.0), 0.08, 315),
        // 15: smoky brown glass with a cream cat's eye.
        R::WithSheets(
            Pattern::Swirl, Vec3(0.585, 0.419, 0.17), 1.6,
            R::CatsEye(3, Vec3(1.0, 0.95, 0.744), Vec3(1.0, 0.95, 0.744), upright, 0.55, 1.0), 316),
    }};
}

} // namespace orvi::marbles
