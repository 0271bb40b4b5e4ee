#include "SlateLooks.h"

#include "LookRecipes.h"

namespace orvi::marbles {

MarbleLook::Table SlateLooks::Make() {
    using R = LookRecipes;
    // Albedos in linear light. On dark slate the stones spread from black to white and round
    // the colour circle; each keeps a figure of its own as well, so that no two are told apart by
    // colour alone. The distinctness test holds their mean colours apart for every eye.
    return {{
        // 0: obsidian, black volcanic glass with a smoky sheen in it.
        R::Polished({.figure = Figure::Clouded,
                     .base = Vec3(0.012, 0.012, 0.014),
                     .vein = Vec3(0.040, 0.036, 0.034),
                     .scale = 1.6,
                     .share = 0.35,
                     .warp = 0.8},
                    201),
        // 1: lapis lazuli, deep blue with flecks of golden pyrite.
        R::Polished({.figure = Figure::Clouded,
                     .base = Vec3(0.020, 0.040, 0.330),
                     .vein = Vec3(0.050, 0.090, 0.450),
                     .accent = Vec3(0.90, 0.65, 0.20),
                     .scale = 2.2,
                     .share = 0.4,
                     .warp = 0.6,
                     .accents = 0.10,
                     .metallic = 1.0},
                    202),
        // 2: rhodonite, rose pink with black veins.
        R::Polished({.figure = Figure::Veined,
                     .base = Vec3(0.62, 0.20, 0.26),
                     .vein = Vec3(0.03, 0.02, 0.02),
                     .scale = 1.3,
                     .share = 0.8,
                     .warp = 0.5},
                    203),
        // 3: malachite, rings of dark and light green.
        R::Polished({.figure = Figure::Ringed,
                     .base = Vec3(0.02, 0.20, 0.08),
                     .vein = Vec3(0.10, 0.45, 0.22),
                     .axis = Vec3(0.5, 0.6, 0.62),
                     .scale = 5.0,
                     .share = 0.45,
                     .warp = 0.25},
                    204),
        // 4: tiger's eye, golden brown fibres that throw a band of light.
        R::Polished({.figure = Figure::Fibrous,
                     .base = Vec3(0.30, 0.14, 0.03),
                     .vein = Vec3(0.10, 0.045, 0.012),
                     .axis = Vec3(0.9, 0.1, 0.4),
                     .scale = 2.6,
                     .share = 0.35,
                     .warp = 0.5,
                     .shimmer = 0.9},
                    205),
        // 5: red jasper, a close speckle of brick red and darker red.
        R::Polished({.figure = Figure::Speckled,
                     .base = Vec3(0.32, 0.045, 0.025),
                     .vein = Vec3(0.16, 0.020, 0.012),
                     .accent = Vec3(0.55, 0.40, 0.30),
                     .scale = 1.5,
                     .share = 0.45,
                     .warp = 0.4,
                     .accents = 0.05},
                    206),
        // 6: white marble with grey veins.
        R::Polished({.figure = Figure::Veined,
                     .base = Vec3(0.80, 0.80, 0.78),
                     .vein = Vec3(0.30, 0.31, 0.32),
                     .scale = 1.1,
                     .share = 0.6,
                     .warp = 0.6},
                    207),
        // 7: turquoise, sky blue-green with a brown matrix running through it.
        R::Polished({.figure = Figure::Veined,
                     .base = Vec3(0.12, 0.50, 0.45),
                     .vein = Vec3(0.10, 0.07, 0.04),
                     .scale = 1.8,
                     .share = 0.7,
                     .warp = 0.7},
                    208),
        // 8: amethyst agate, bands of violet and lavender.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(0.16, 0.05, 0.30),
                     .vein = Vec3(0.45, 0.32, 0.60),
                     .axis = Vec3(0.3, 1.0, 0.2),
                     .scale = 4.0,
                     .share = 0.35,
                     .warp = 0.6},
                    209),
        // 9: blue lace agate, pale blue with fine white lace.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(0.30, 0.45, 0.70),
                     .vein = Vec3(0.80, 0.85, 0.90),
                     .axis = Vec3(-0.4, 1.0, 0.3),
                     .scale = 6.0,
                     .share = 0.25,
                     .warp = 0.9},
                    210),
        // 10: yellow jasper, ochre with paler grains.
        R::Polished({.figure = Figure::Speckled,
                     .base = Vec3(0.70, 0.50, 0.08),
                     .vein = Vec3(0.85, 0.72, 0.25),
                     .scale = 1.2,
                     .share = 0.5,
                     .warp = 0.5},
                    211),
        // 11: carnelian, bands of orange and cream.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(0.70, 0.16, 0.02),
                     .vein = Vec3(0.85, 0.55, 0.30),
                     .axis = Vec3(0.7, 0.7, -0.2),
                     .scale = 3.0,
                     .share = 0.3,
                     .warp = 0.7},
                    212),
        // 12: jade, soft mint green clouded with white.
        R::Polished({.figure = Figure::Clouded,
                     .base = Vec3(0.18, 0.48, 0.25),
                     .vein = Vec3(0.45, 0.65, 0.50),
                     .scale = 1.5,
                     .share = 0.4,
                     .warp = 0.5},
                    213),
        // 13: pink granite, grains of salmon feldspar, white quartz and black mica.
        R::Polished({.figure = Figure::Speckled,
                     .base = Vec3(0.55, 0.30, 0.25),
                     .vein = Vec3(0.75, 0.72, 0.68),
                     .accent = Vec3(0.03, 0.03, 0.03),
                     .scale = 1.4,
                     .share = 0.35,
                     .warp = 0.3,
                     .accents = 0.25},
                    214),
        // 14: rose quartz, pale pink clouded with milky white.
        R::Polished({.figure = Figure::Clouded,
                     .base = Vec3(0.70, 0.42, 0.48),
                     .vein = Vec3(0.88, 0.78, 0.80),
                     .scale = 1.4,
                     .share = 0.35,
                     .warp = 0.6},
                    215),
        // 15: zebra jasper, bold bands of black and white.
        R::Polished({.figure = Figure::Banded,
                     .base = Vec3(0.75, 0.74, 0.70),
                     .vein = Vec3(0.02, 0.02, 0.02),
                     .axis = Vec3(1.0, 0.3, 0.1),
                     .scale = 2.5,
                     .share = 0.4,
                     .warp = 1.0},
                    216),
    }};
}

} // namespace orvi::marbles
