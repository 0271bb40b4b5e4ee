#include "WoodLooks.h"

#include "LookRecipes.h"

namespace orvi::marbles {

MarbleLook::Table WoodLooks::Make() {
    using R = LookRecipes;
    constexpr Vec3 kClear{0.96, 0.94, 0.86}; // old, slightly warm clear glass
    constexpr Vec3 kWhite{1.0};
    constexpr Vec3 kGold{1.0, 0.72, 0.10};
    const Vec3 upright(0.15, 1.0, 0.10);
    const Vec3 tilted(0.45, 0.85, -0.30);
    // Warm, clear glass for the wooden board: the player looks into every marble and sees its
    // cat's eye, swirl or flakes from the side. Glass tints are the share of light surviving the
    // full diameter, in linear light, each followed by the brightness of its glow.
    return {{
        // 0: clear glass with a red cat's eye.
        R::WithSheets(
            Pattern::Swirl, kClear, 0.8,
            R::CatsEye(3, Vec3(0.85, 0.06, 0.10), Vec3(0.85, 0.06, 0.10), upright, 0.55, 1.1), 301),
        // 1: clear glass with a blue cat's eye.
        R::WithSheets(
            Pattern::Swirl, kClear, 0.8,
            R::CatsEye(3, Vec3(0.10, 0.30, 0.95), Vec3(0.10, 0.30, 0.95), tilted, 0.55, 1.3), 302),
        // 2: bottle green glass with a yellow cat's eye.
        R::WithSheets(
            Pattern::Swirl, Vec3(0.22, 0.72, 0.12), 1.6,
            R::CatsEye(4, Vec3(0.78, 0.89, 0.058), Vec3(0.78, 0.89, 0.058), tilted, 0.55, 0.9),
            303),
        // 3: cobalt glass with a white swirl.
        R::WithSheets(Pattern::Swirl, Vec3(0.02, 0.05, 0.55), 1.8,
                      R::Swirl(Vec3(0.95, 0.89, 1.0), Vec3(0.95, 0.89, 1.0), Vec3(-0.4, 1.0, 0.3),
                               0.45, 0.85, 2.8),
                      304),
        // 4: honey amber glass.
        R::Plain(Vec3(0.90, 0.38, 0.03), 2.0, 305),
        // 5: ruby glass.
        R::Plain(Vec3(0.37, 0.017, 0.01), 2.4, 306),
        // 6: deep teal glass full of gold flakes, like aventurine.
        R::WithFlecks(Pattern::Flecks, Vec3(0.01, 0.2, 0.22), 2.0,
                      R::Flakes(500, 0.35, 0.018, 0.030, kGold, 0.9), 307),
        // 7: clear glass with white ribbons round an orange core.
        R::Hazy(R::WithSheets(Pattern::Ribbons, Vec3(1.0, 0.94, 0.63), 0.9,
                              R::Ribbons(Vec3(1.0, 0.53, 0.057)), 308),
                0.10),
        // 8: pale blue-grey glass, as old bottles are.
        R::Plain(Vec3(0.62, 0.86, 1.0), 1.4, 309),
        // 9: milky opal glass.
        R::Opaque(Vec3(0.74, 1.0, 1.0), 0.35, 310),
        // 10: black glass with a flame-orange swirl.
        R::WithSheets(Pattern::Swirl, Vec3(0.0063, 0.004, 0.006), 0.9,
                      R::Swirl(Vec3(0.53, 0.15, 0.02), Vec3(0.53, 0.28, 0.05), Vec3(0.5, 1.0, 0.1),
                               0.50, 0.92, 2.2),
                      311),
        // 11: violet glass with a snow of white flecks.
        R::WithFlecks(Pattern::Flecks, Vec3(0.3, 0.03, 0.69), 2.0,
                      R::Flakes(260, 0.45, 0.022, 0.036, kWhite, 0.0), 312),
        // 12: canary yellow glass with a green swirl.
        R::WithSheets(Pattern::Swirl, Vec3(1.0, 1.0, 0.073), 1.6,
                      R::Swirl(Vec3(0.1, 1.0, 0.11), Vec3(0.1, 1.0, 0.11), Vec3(0.3, 1.0, -0.4),
                               0.40, 0.80, 2.4),
                      313),
        // 13: clear glass with large white spots.
        R::Hazy(R::WithFlecks(Pattern::Spots, Vec3(1.0, 1.0, 0.76), 1.0, R::Dots(14, 0.22, kWhite),
                              314),
                0.05),
        // 14: opaque sky blue.
        R::Opaque(Vec3(0.19, 0.6, 1.0), 0.08, 315),
        // 15: smoky brown glass with a cream cat's eye.
        R::WithSheets(
            Pattern::Swirl, Vec3(0.30, 0.14, 0.05), 1.6,
            R::CatsEye(3, Vec3(0.88, 0.79, 0.34), Vec3(0.88, 0.79, 0.34), upright, 0.55, 1.0), 316),
    }};
}

} // namespace orvi::marbles
