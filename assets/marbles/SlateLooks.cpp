#include "SlateLooks.h"

#include "LookRecipes.h"

namespace orvi::marbles {

MarbleLook::Table SlateLooks::Make() {
    using R = LookRecipes;
    // Albedos in linear light. On dark slate the stones spread from black to white and round
    // the colour circle; each keeps a figure of its own as well, so that no two are told apart by
    // colour alone. The distinctness test holds their mean colours apart for every eye.
    return {{
        // 0: obsidian, black volcanic glass with a smoky violet sheen in it.
        R::Polished({.figure = Figure::Clouded,
                     .base = Vec3(0.022, 0.004, 0.042),
                     .vein = Vec3(0.075, 0.012, 0.1),
                     .scale = 1.6,
                     .share = 0.35,
                     .warp = 0.8},
                    201),
        // 1: lapis lazuli, deep blue with flecks of golden pyrite.
        R::Polished({.figure = Figure::Clouded,
                     .base = Vec3(0.0067, 0.013, 0.3),
                     .vein = Vec3(0.017, 0.03, 0.41),
                     .accent = Vec3(0.3, 0.22, 0.19),
                     .scale = 2.2,
                     .share = 0.4,
                     .warp = 0.6,
                     .accents = 0.10,
                     .metallic = 1.0},
                    202),
        // 2: rhodonite, rose pink with black veins.
        R::Polished({.figure = Figure::Veined,
                     .base = Vec3(0.7, 0.093, 0.5),
                     .vein = Vec3(0.034, 0.0093, 0.038),
                     .scale = 1.3,
                     .share = 0.8,
                     .warp = 0.5},
                    203),
        // 3: malachite, rings of dark and light green.
        R::Polished({.figure = Figure::Ringed,
                     .base = Vec3(0.008, 0.14, 0.07),
                     .vein = Vec3(0.039, 0.3, 0.19),
                     .axis = Vec3(0.5, 0.6, 0.62),
                     .scale = 5.0,
                     .share = 0.45,
                     .warp = 0.25},
                    204),
        // 4: tiger's eye, golden brown fibres that throw a band of light.
        R::Polished({.figure = Figure::Fibrous,
                     .base = Vec3(0.25, 0.15, 0.013),
                     .vein = Vec3(0.077, 0.045, 0.0053),
                     .axis = Vec3(0.9, 0.1, 0.4),
                     .scale = 2.6,
                     .share = 0.35,
                     .warp = 0.5,
                     .shimmer = 0.9},
                    205),
        // 5: red jasper, a close speckle of brick red and darker red.
        R::Polished({.figure = Figure::Speckled,
                     .base = Vec3(0.16, 0.015, 0.0087),
                     .vein = Vec3(0.078, 0.0067, 0.004),
                     .accent = Vec3(0.28, 0.13, 0.1),
                     .scale = 1.5,
                     .share = 0.45,
                     .warp = 0.4,
                     .accents = 0.05},
                    206),
        // 6: white marble veined with green.
        R::Polished({.figure = Figure::Veined,
                     .base = Vec3(1.0, 1.0, 0.95),
                     .vein = Vec3(0.41, 0.93, 0.39),
                     .scale = 1.1,
                     .share = 0.6,
                     .warp = 0.6},
                    207),
        // 7: blue jasper, periwinkle with a rust-brown matrix running through it.
        R::Polished({.figure = Figure::Veined,
                     .base = Vec3(0.22, 0.2, 1.0),
                     .vein = Vec3(0.18, 0.027, 0.12),
                     .scale = 1.8,
                     .share = 0.7,
                     .warp = 0.7},
                    208),
        // 8: amethyst agate, bands of violet and lavender.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(0.21, 0.017, 0.9),
                     .vein = Vec3(0.6, 0.11, 1.0),
                     .axis = Vec3(0.3, 1.0, 0.2),
                     .scale = 4.0,
                     .share = 0.35,
                     .warp = 0.6},
                    209),
        // 9: blue lace agate, pale blue with fine white lace.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(0.13, 0.36, 1.0),
                     .vein = Vec3(0.33, 0.67, 1.0),
                     .axis = Vec3(-0.4, 1.0, 0.3),
                     .scale = 6.0,
                     .share = 0.25,
                     .warp = 0.9},
                    210),
        // 10: yellow jasper, golden with paler grains.
        R::Polished({.figure = Figure::Speckled,
                     .base = Vec3(1.0, 1.0, 0.027),
                     .vein = Vec3(1.0, 1.0, 0.093),
                     .scale = 1.2,
                     .share = 0.5,
                     .warp = 0.5},
                    211),
        // 11: carnelian, bands of orange and cream.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(1.0, 0.17, 0.0067),
                     .vein = Vec3(1.0, 0.58, 0.1),
                     .axis = Vec3(0.7, 0.7, -0.2),
                     .scale = 3.0,
                     .share = 0.3,
                     .warp = 0.7},
                    212),
        // 12: jade, bright green clouded with paler green.
        R::Polished({.figure = Figure::Clouded,
                     .base = Vec3(0.18, 1.0, 0.2),
                     .vein = Vec3(0.44, 1.0, 0.39),
                     .scale = 1.5,
                     .share = 0.4,
                     .warp = 0.5},
                    213),
        // 13: granite, grains of tawny feldspar, pale quartz and black mica.
        R::Polished({.figure = Figure::Speckled,
                     .base = Vec3(0.91, 0.35, 0.15),
                     .vein = Vec3(1.0, 0.81, 0.4),
                     .accent = Vec3(0.05, 0.035, 0.018),
                     .scale = 1.4,
                     .share = 0.35,
                     .warp = 0.3,
                     .accents = 0.25},
                    214),
        // 14: lilac quartz, pale pink-violet clouded with milky white.
        R::Polished({.figure = Figure::Clouded,
                     .base = Vec3(1.0, 0.49, 1.0),
                     .vein = Vec3(1.0, 0.92, 1.0),
                     .scale = 1.4,
                     .share = 0.35,
                     .warp = 0.6},
                    215),
        // 15: zebra jasper, bold bands of black and white.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(0.99, 1.0, 1.0),
                     .vein = Vec3(0.026, 0.06, 0.051),
                     .axis = Vec3(1.0, 0.3, 0.1),
                     .scale = 2.5,
                     .share = 0.4,
                     .warp = 1.0},
                    216),
    }};
}

} // namespace orvi::marbles
