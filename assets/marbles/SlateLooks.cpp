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
                     .base = Vec3(0.0275, 0.00156, 0.0335),
                     .vein = Vec3(0.0937, 0.00467, 0.08),
                     .scale = 1.6,
                     .share = 0.35,
                     .warp = 0.8},
                    201),
        // 1: lapis lazuli, deep blue with flecks of golden pyrite.
        R::Polished({.figure = Figure::Clouded,
                     .base = Vec3(0.00123, 0.00139, 0.162),
                     .vein = Vec3(0.00312, 0.00319, 0.222),
                     .accent = Vec3(0.055, 0.0235, 0.105),
                     .scale = 2.2,
                     .share = 0.4,
                     .warp = 0.6,
                     .accents = 0.10,
                     .metallic = 1.0},
                    202),
        // 2: rhodonite, rose pink with black veins.
        R::Polished({.figure = Figure::Veined,
                     .base = Vec3(1.0, 0.227, 0.72),
                     .vein = Vec3(0.0696, 0.0326, 0.0784),
                     .scale = 1.3,
                     .share = 0.8,
                     .warp = 0.5},
                    203),
        // 3: malachite, rings of dark and light green.
        R::Polished({.figure = Figure::Ringed,
                     .base = Vec3(0.014, 0.127, 0.0812),
                     .vein = Vec3(0.0684, 0.275, 0.22),
                     .axis = Vec3(0.5, 0.6, 0.62),
                     .scale = 5.0,
                     .share = 0.45,
                     .warp = 0.25},
                    204),
        // 4: tiger's eye, golden-brown fibres that throw a band of light.
        R::Polished({.figure = Figure::Fibrous,
                     .base = Vec3(0.274, 0.142, 0.00272),
                     .vein = Vec3(0.0844, 0.0428, 0.00111),
                     .axis = Vec3(0.9, 0.1, 0.4),
                     .scale = 2.6,
                     .share = 0.35,
                     .warp = 0.5,
                     .shimmer = 0.9},
                    205),
        // 5: red jasper, a close speckle of brick red and darker red.
        R::Polished({.figure = Figure::Speckled,
                     .base = Vec3(0.155, 0.00525, 0.000752),
                     .vein = Vec3(0.0759, 0.00234, 0.000345),
                     .accent = Vec3(0.273, 0.0454, 0.00861),
                     .scale = 1.5,
                     .share = 0.45,
                     .warp = 0.4,
                     .accents = 0.05},
                    206),
        // 6: white marble veined with green.
        R::Polished({.figure = Figure::Veined,
                     .base = Vec3(0.619, 1.0, 0.731),
                     .vein = Vec3(0.272, 1.0, 0.323),
                     .scale = 1.1,
                     .share = 0.6,
                     .warp = 0.6,
                     .translucence = 0.8},
                    207),
        // 7: blue jasper, periwinkle with a rust-brown matrix running through it.
        R::Polished({.figure = Figure::Veined,
                     .base = Vec3(0.208, 0.123, 0.819),
                     .vein = Vec3(0.17, 0.0168, 0.0975),
                     .scale = 1.8,
                     .share = 0.7,
                     .warp = 0.7},
                    208),
        // 8: amethyst agate, bands of violet and lavender.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(0.277, 0.000515, 1.0),
                     .vein = Vec3(0.717, 0.003, 1.0),
                     .axis = Vec3(0.3, 1.0, 0.2),
                     .scale = 4.0,
                     .share = 0.35,
                     .warp = 0.6},
                    209),
        // 9: blue lace agate, pale blue with fine white lace.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(0.0502, 0.344, 1.0),
                     .vein = Vec3(0.126, 0.64, 1.0),
                     .axis = Vec3(-0.4, 1.0, 0.3),
                     .scale = 6.0,
                     .share = 0.25,
                     .warp = 0.9,
                     .translucence = 0.4},
                    210),
        // 10: yellow jasper, lemon yellow with paler grains.
        R::Polished({.figure = Figure::Speckled,
                     .base = Vec3(0.807, 1.0, 0.00565),
                     .vein = Vec3(0.807, 1.0, 0.0194),
                     .scale = 1.2,
                     .share = 0.5,
                     .warp = 0.5},
                    211),
        // 11: carnelian, bands of orange and cream.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(0.922, 0.151, 0.000998),
                     .vein = Vec3(0.922, 0.513, 0.0149),
                     .axis = Vec3(0.7, 0.7, -0.2),
                     .scale = 3.0,
                     .share = 0.3,
                     .warp = 0.7},
                    212),
        // 12: jade, bright green clouded with paler green.
        R::Polished({.figure = Figure::Clouded,
                     .base = Vec3(0.119, 1.0, 0.164),
                     .vein = Vec3(0.292, 1.0, 0.319),
                     .scale = 1.5,
                     .share = 0.4,
                     .warp = 0.5,
                     .translucence = 0.6},
                    213),
        // 13: granite, grains of tawny feldspar, pale greenish quartz and black mica.
        R::Polished({.figure = Figure::Speckled,
                     .base = Vec3(0.739, 0.418, 0.117),
                     .vein = Vec3(0.739, 0.882, 0.284),
                     .accent = Vec3(0.0534, 0.0553, 0.0185),
                     .scale = 1.4,
                     .share = 0.35,
                     .warp = 0.3,
                     .accents = 0.25},
                    214),
        // 14: lilac quartz, pale pink-violet clouded with milky white.
        R::Polished({.figure = Figure::Clouded,
                     .base = Vec3(1.0, 0.342, 0.745),
                     .vein = Vec3(1.0, 0.64, 0.745),
                     .scale = 1.4,
                     .share = 0.35,
                     .warp = 0.6,
                     .translucence = 0.5},
                    215),
        // 15: zebra jasper, bold bands of black and white.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(0.698, 1.0, 0.685),
                     .vein = Vec3(0.0402, 0.131, 0.076),
                     .axis = Vec3(1.0, 0.3, 0.1),
                     .scale = 2.5,
                     .share = 0.4,
                     .warp = 1.0},
                    216),
    }};
}

} // namespace orvi::marbles
