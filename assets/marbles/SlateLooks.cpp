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
                     .base = Vec3(0.0298, 0.00631, 0.0515),
                     .vein = Vec3(0.101, 0.0189, 0.123),
                     .scale = 1.6,
                     .share = 0.35,
                     .warp = 0.8},
                    201),
        // 1: lapis lazuli, deep blue with flecks of golden pyrite.
        R::Polished({.figure = Figure::Clouded,
                     .base = Vec3(0.00342, 0.005, 0.197),
                     .vein = Vec3(0.00868, 0.0115, 0.269),
                     .accent = Vec3(0.153, 0.0846, 0.125),
                     .scale = 2.2,
                     .share = 0.4,
                     .warp = 0.6,
                     .accents = 0.10,
                     .metallic = 1.0},
                    202),
        // 2: rhodonite, rose pink with black veins.
        R::Polished({.figure = Figure::Veined,
                     .base = Vec3(0.67, 0.0994, 0.505),
                     .vein = Vec3(0.0325, 0.00994, 0.0384),
                     .scale = 1.3,
                     .share = 0.8,
                     .warp = 0.5},
                    203),
        // 3: malachite, rings of dark and light green.
        R::Polished({.figure = Figure::Ringed,
                     .base = Vec3(0.00624, 0.137, 0.0751),
                     .vein = Vec3(0.0304, 0.294, 0.204),
                     .axis = Vec3(0.5, 0.6, 0.62),
                     .scale = 5.0,
                     .share = 0.45,
                     .warp = 0.25},
                    204),
        // 4: tiger's eye, olive-gold fibres that throw a band of light.
        R::Polished({.figure = Figure::Fibrous,
                     .base = Vec3(0.189, 0.18, 0.0196),
                     .vein = Vec3(0.0582, 0.0539, 0.00799),
                     .axis = Vec3(0.9, 0.1, 0.4),
                     .scale = 2.6,
                     .share = 0.35,
                     .warp = 0.5,
                     .shimmer = 0.9},
                    205),
        // 5: red jasper, a close speckle of brick red and darker red.
        R::Polished({.figure = Figure::Speckled,
                     .base = Vec3(0.119, 0.00462, 0.00405),
                     .vein = Vec3(0.0579, 0.00206, 0.00186),
                     .accent = Vec3(0.208, 0.04, 0.0465),
                     .scale = 1.5,
                     .share = 0.45,
                     .warp = 0.4,
                     .accents = 0.05},
                    206),
        // 6: white marble veined with green.
        R::Polished({.figure = Figure::Veined,
                     .base = Vec3(0.859, 1.0, 0.88),
                     .vein = Vec3(0.379, 1.0, 0.389),
                     .scale = 1.1,
                     .share = 0.6,
                     .warp = 0.6},
                    207),
        // 7: blue jasper, periwinkle with a rust-brown matrix running through it.
        R::Polished({.figure = Figure::Veined,
                     .base = Vec3(0.167, 0.148, 0.983),
                     .vein = Vec3(0.136, 0.02, 0.118),
                     .scale = 1.8,
                     .share = 0.7,
                     .warp = 0.7},
                    208),
        // 8: amethyst agate, bands of violet and lavender.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(0.202, 0.00948, 1.0),
                     .vein = Vec3(0.521, 0.0552, 1.0),
                     .axis = Vec3(0.3, 1.0, 0.2),
                     .scale = 4.0,
                     .share = 0.35,
                     .warp = 0.6},
                    209),
        // 9: blue lace agate, pale blue with fine white lace.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(0.188, 0.313, 1.0),
                     .vein = Vec3(0.476, 0.583, 1.0),
                     .axis = Vec3(-0.4, 1.0, 0.3),
                     .scale = 6.0,
                     .share = 0.25,
                     .warp = 0.9},
                    210),
        // 10: yellow jasper, golden with paler grains.
        R::Polished({.figure = Figure::Speckled,
                     .base = Vec3(1.0, 0.999, 0.0218),
                     .vein = Vec3(1.0, 0.999, 0.0749),
                     .scale = 1.2,
                     .share = 0.5,
                     .warp = 0.5},
                    211),
        // 11: carnelian, bands of orange and cream.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(1.0, 0.123, 0.00293),
                     .vein = Vec3(1.0, 0.42, 0.0437),
                     .axis = Vec3(0.7, 0.7, -0.2),
                     .scale = 3.0,
                     .share = 0.3,
                     .warp = 0.7},
                    212),
        // 12: jade, bright green clouded with paler green.
        R::Polished({.figure = Figure::Clouded,
                     .base = Vec3(0.197, 1.0, 0.114),
                     .vein = Vec3(0.48, 1.0, 0.223),
                     .scale = 1.5,
                     .share = 0.4,
                     .warp = 0.5},
                    213),
        // 13: granite, grains of tawny feldspar, pale quartz and black mica.
        R::Polished({.figure = Figure::Speckled,
                     .base = Vec3(1.0, 0.341, 0.155),
                     .vein = Vec3(1.0, 0.718, 0.377),
                     .accent = Vec3(0.0625, 0.0388, 0.0212),
                     .scale = 1.4,
                     .share = 0.35,
                     .warp = 0.3,
                     .accents = 0.25},
                    214),
        // 14: lilac quartz, pale pink-violet clouded with milky white.
        R::Polished({.figure = Figure::Clouded,
                     .base = Vec3(0.764, 0.358, 0.801),
                     .vein = Vec3(0.764, 0.671, 0.801),
                     .scale = 1.4,
                     .share = 0.35,
                     .warp = 0.6},
                    215),
        // 15: zebra jasper, bold bands of black and white.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(0.926, 1.0, 0.859),
                     .vein = Vec3(0.0329, 0.0811, 0.0592),
                     .axis = Vec3(1.0, 0.3, 0.1),
                     .scale = 2.5,
                     .share = 0.4,
                     .warp = 1.0},
                    216),
    }};
}

} // namespace orvi::marbles
