#include "SlateLooks.h"

#include "LookRecipes.h"

namespace orvi::marbles {

MarbleLook::Table SlateLooks::Make() {
    using R = LookRecipes;
    // Albedos in linear light. On dark slate the stones spread from black to white and round
    // the colour circle; each keeps a figure of its own as well, so that no two are told apart by
    // colour alone. The distinctness test holds their mean colours apart for every eye, and
    // orvi_marble_tune spreads them.
    return {{
        // 0: obsidian, black volcanic glass with a smoky violet sheen in it.
        R::Polished({.figure = Figure::Clouded,
                     .base = Vec3(0.0244, 0.00128, 0.0336),
                     .vein = Vec3(0.083, 0.00383, 0.0801),
                     .scale = 1.6,
                     .share = 0.35,
                     .warp = 0.8},
                    201),
        // 1: lapis lazuli, deep blue with flecks of golden pyrite.
        R::Polished({.figure = Figure::Clouded,
                     .base = Vec3(0.00153, 0.00307, 0.172),
                     .vein = Vec3(0.00387, 0.00706, 0.235),
                     .accent = Vec3(0.0682, 0.052, 0.11),
                     .scale = 2.2,
                     .share = 0.4,
                     .warp = 0.6,
                     .accents = 0.10,
                     .metallic = 1.0},
                    202),
        // 2: rhodonite, rose pink with black veins.
        R::Polished({.figure = Figure::Veined,
                     .base = Vec3(0.965, 0.218, 0.726),
                     .vein = Vec3(0.0527, 0.0245, 0.0622),
                     .scale = 1.3,
                     .share = 0.8,
                     .warp = 0.5},
                    203),
        // 3: malachite, rings of dark and light green.
        R::Polished({.figure = Figure::Ringed,
                     .base = Vec3(0.0138, 0.116, 0.0835),
                     .vein = Vec3(0.0674, 0.251, 0.227),
                     .axis = Vec3(0.5, 0.6, 0.62),
                     .scale = 5.0,
                     .share = 0.45,
                     .warp = 0.25},
                    204),
        // 4: tiger's eye, golden-brown fibres that throw a band of light.
        R::Polished({.figure = Figure::Fibrous,
                     .base = Vec3(0.276, 0.148, 0.00749),
                     .vein = Vec3(0.085, 0.0446, 0.00304),
                     .axis = Vec3(0.9, 0.1, 0.4),
                     .scale = 2.6,
                     .share = 0.35,
                     .warp = 0.5,
                     .shimmer = 0.9},
                    205),
        // 5: red jasper, a close speckle of brick red and darker red.
        R::Polished({.figure = Figure::Speckled,
                     .base = Vec3(0.153, 0.00725, 0.00209),
                     .vein = Vec3(0.0749, 0.00324, 0.000959),
                     .accent = Vec3(0.269, 0.0628, 0.024),
                     .scale = 1.5,
                     .share = 0.45,
                     .warp = 0.4,
                     .accents = 0.05},
                    206),
        // 6: white marble veined with green.
        R::Polished({.figure = Figure::Veined,
                     .base = Vec3(0.789, 1.0, 0.848),
                     .vein = Vec3(0.348, 1.0, 0.375),
                     .scale = 1.1,
                     .share = 0.6,
                     .warp = 0.6,
                     .translucence = 0.8},
                    207),
        // 7: blue jasper, periwinkle with a rust-brown matrix running through it.
        R::Polished({.figure = Figure::Veined,
                     .base = Vec3(0.206, 0.133, 0.857),
                     .vein = Vec3(0.167, 0.0181, 0.102),
                     .scale = 1.8,
                     .share = 0.7,
                     .warp = 0.7},
                    208),
        // 8: amethyst agate, bands of violet and lavender.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(0.262, 0.00184, 1.0),
                     .vein = Vec3(0.677, 0.0107, 1.0),
                     .axis = Vec3(0.3, 1.0, 0.2),
                     .scale = 4.0,
                     .share = 0.35,
                     .warp = 0.6},
                    209),
        // 9: blue lace agate, pale blue with fine white lace.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(0.0678, 0.357, 1.0),
                     .vein = Vec3(0.171, 0.664, 1.0),
                     .axis = Vec3(-0.4, 1.0, 0.3),
                     .scale = 6.0,
                     .share = 0.25,
                     .warp = 0.9,
                     .translucence = 0.4},
                    210),
        // 10: yellow jasper, golden with paler grains.
        R::Polished({.figure = Figure::Speckled,
                     .base = Vec3(0.841, 1.0, 0.0115),
                     .vein = Vec3(0.841, 1.0, 0.0396),
                     .scale = 1.2,
                     .share = 0.5,
                     .warp = 0.5},
                    211),
        // 11: carnelian, bands of orange and cream.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(1.0, 0.142, 0.00213),
                     .vein = Vec3(1.0, 0.484, 0.0318),
                     .axis = Vec3(0.7, 0.7, -0.2),
                     .scale = 3.0,
                     .share = 0.3,
                     .warp = 0.7},
                    212),
        // 12: jade, bright green clouded with paler green.
        R::Polished({.figure = Figure::Clouded,
                     .base = Vec3(0.177, 1.0, 0.255),
                     .vein = Vec3(0.433, 1.0, 0.497),
                     .scale = 1.5,
                     .share = 0.4,
                     .warp = 0.5,
                     .translucence = 0.6},
                    213),
        // 13: granite, grains of tawny feldspar, pale greenish quartz and black mica.
        R::Polished({.figure = Figure::Speckled,
                     .base = Vec3(0.725, 0.419, 0.133),
                     .vein = Vec3(0.725, 0.883, 0.322),
                     .accent = Vec3(0.0525, 0.0554, 0.021),
                     .scale = 1.4,
                     .share = 0.35,
                     .warp = 0.3,
                     .accents = 0.25},
                    214),
        // 14: lilac quartz, pale pink-violet clouded with milky white.
        R::Polished({.figure = Figure::Clouded,
                     .base = Vec3(1.0, 0.401, 0.803),
                     .vein = Vec3(1.0, 0.751, 0.803),
                     .scale = 1.4,
                     .share = 0.35,
                     .warp = 0.6,
                     .translucence = 0.5},
                    215),
        // 15: zebra jasper, bold bands of black and white.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(0.739, 1.0, 0.738),
                     .vein = Vec3(0.0273, 0.0843, 0.0528),
                     .axis = Vec3(1.0, 0.3, 0.1),
                     .scale = 2.5,
                     .share = 0.4,
                     .warp = 1.0},
                    216),
    }};
}

} // namespace orvi::marbles
