#pragma once

#include "Vec3.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace orvi::marbles {

// What is inside a marble, the first thing a player tells marbles apart by.
enum class Pattern {
    Plain,   // tinted glass and nothing else
    Swirl,   // a broad twisted band through the glass
    Ribbons, // narrow ribbons spiralling round the middle
    Flecks,  // many small flakes scattered through the glass
    Spots,   // a few large dots just under the surface
    Opaque,  // glazed porcelain, no glass to look into
    Stone    // polished stone, its figure grown through it
};

// How the minerals of a polished stone lie in it.
enum class Figure {
    Banded,   // flat layers, bent a little: agate, onyx
    Ringed,   // rings round a point outside the ball: malachite
    Veined,   // thin wandering veins through a ground mass: marble
    Speckled, // a close mix of grains of three minerals: granite, jasper
    Fibrous,  // fine parallel fibres in wavy bands that shimmer: tiger's eye
    Clouded   // one mass with soft clouds of a second: lapis, obsidian, jade
};

// Twisted sheets of coloured glass set into the marble.
struct SheetRecipe {
    int vanes = 2;            // sheets fanning out from the axis: 2 make one band through it
    double phase = 0.0;       // turn of the whole set about the axis, in radians
    double twist = 0.0;       // turn of the sheets in radians per unit of height
    double innerRadius = 0.0; // sheets start this far from the axis
    double outerRadius = 0.8; // and reach this far at the equator
    double thickness = 0.05;  // half thickness
    double warp = 0.0;        // waviness, in radians of turn
    double density = 40.0;    // opacity per unit length inside a sheet
    double streaks = 0.3;     // brightness variation along the sheet
    Vec3 colourA{1.0};        // sheets alternate between two colours
    Vec3 colourB{1.0};
    Vec3 axis{0, 1, 0};
};

// Small flat flakes or large dots set into the glass.
struct FleckRecipe {
    int count = 0;
    double minRadius = 0.02;
    double maxRadius = 0.04;
    double inner = 0.0; // flakes lie between this distance from the centre
    double reach = 0.9; // and this one
    double shell = 0.0; // when > 0 the pieces lie on a shell of this radius, facing out
    double opacity = 0.95;
    double metallic = 0.0; // 1 for gold leaf that mirrors the light
    Vec3 colour{1.0};
};

// A polished stone: the minerals it is made of and the figure they grow in.
struct StoneRecipe {
    Figure figure = Figure::Clouded;
    Vec3 base{0.5};        // albedo of the ground mass
    Vec3 vein{1.0};        // albedo of the bands, veins, rings or clouds
    Vec3 accent{1.0};      // albedo of a third mineral: thin lines, grains or flecks
    Vec3 axis{0, 1, 0};    // across the layers, along the fibres, or towards the rings' middle
    double scale = 2.0;    // features per unit of length
    double share = 0.5;    // share of the surface the vein mineral takes
    double warp = 0.5;     // how far the noise bends the figure
    double accents = 0.0;  // share of the surface the third mineral takes
    double metallic = 0.0; // 1 when the third mineral mirrors the light, as pyrite or gold
    double shimmer = 0.0;  // brightness of the band of light the fibres throw
    // How far light creeps round past the terminator into a translucent stone, as into
    // alabaster or jade, lighting the side away from the light: 0 for an opaque stone.
    double translucence = 0.0;
};

// One of the sixteen marbles: its glass, what is set into it and how it is finished.
struct MarbleLook {
    Pattern pattern = Pattern::Plain;
    Vec3 tint{1.0};           // glass: share of light surviving the full diameter; opaque: albedo
    double haze = 0.0;        // glass: how much light the glass itself scatters towards the eye
    double glow = 0.0;        // glass: brightness of the focused light opposite the key
    double opalescence = 0.0; // opaque: milky cloudiness of the glaze
    SheetRecipe sheets;
    FleckRecipe flecks;
    StoneRecipe stone;
    uint64_t seed = 0;

    static constexpr int kLooks = 16;
    // Every look of a theme, in look order.
    using Table = std::array<MarbleLook, kLooks>;

    // The look of marble number look (0..15) in the named theme, one of assets::kThemes.
    static const MarbleLook& ForLook(std::string_view theme, int look);
};

} // namespace orvi::marbles
