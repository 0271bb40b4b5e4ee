#pragma once

#include "Vec3.h"

#include <cstdint>

namespace orvi::marbles {

// What is inside a marble, the first thing a player tells marbles apart by.
enum class Pattern {
    Plain,   // tinted glass and nothing else
    Swirl,   // a broad twisted band through the glass
    Ribbons, // narrow ribbons spiralling round the middle
    Flecks,  // many small flakes scattered through the glass
    Spots,   // a few large dots just under the surface
    Opaque   // glazed porcelain, no glass to look into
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

// One of the sixteen marbles: its glass, what is set into it and how it is finished.
struct MarbleLook {
    Pattern pattern = Pattern::Plain;
    Vec3 tint{1.0};           // glass: share of light surviving the full diameter; opaque: albedo
    double haze = 0.0;        // glass: how much light the glass itself scatters towards the eye
    double glow = 0.0;        // glass: brightness of the focused light opposite the key
    double opalescence = 0.0; // opaque: milky cloudiness of the glaze
    SheetRecipe sheets;
    FleckRecipe flecks;
    uint64_t seed = 0;

    // The look of marble number look (0..15).
    static const MarbleLook& ForLook(int look);
};

} // namespace orvi::marbles
