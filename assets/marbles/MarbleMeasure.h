#pragma once

#include "BitmapFile.h"

#include <cstdint>

namespace orvi::marbles {

// A colour in CIELAB (D65): lightness 0..100 and the two opponent axes.
struct LabColour {
    double l = 0;
    double a = 0;
    double b = 0;
};

// The figures by which the marbles are judged: how far apart two looks read at the size of the
// far row of the largest board, and how much the pointer lights a marble up.
class MarbleMeasure {
public:
    // Far row of the largest board in the smallest usual window (960 x 800).
    static constexpr int kFarRowSide = 41;
    // The board's stone, the ground the marbles are seen on.
    static constexpr uint32_t kBoardGrey = 0xFF6A6866;
    // Looks whose mean colours lie closer than this (CIE 1976 distance) read as the same marble.
    static constexpr double kLeastLookDistance = 20.0;
    // The same for deuteranopes, whose colours span little more than the blue-yellow axis and
    // lightness; sixteen looks that keep their characters fit a little less far apart there.
    static constexpr double kLeastLookDistanceDeuteranope = 20.0;
    // The hovered rendition's body must be at least this much lighter (8-bit luma).
    static constexpr double kLeastHoverLift = 40.0;

    // Mean luma (Rec. 601, 0..255) of the opaque body of a marble picture.
    static double BodyLuma(const assets::BitmapFile& picture);
    // Mean colour of the opaque body of a marble drawn side x side over the board's stone, as an
    // eye that sees each pixel through `seen` perceives it; the mean is taken over the picture's
    // encoded values, as a viewer averages what the screen shows.
    static LabColour MeanColour(const assets::BitmapFile& picture, int side,
                                uint32_t (*seen)(uint32_t));
    // CIE 1976 colour distance.
    static double Distance(const LabColour& x, const LabColour& y);
    // An sRGB colour (components 0..255) in CIELAB.
    static LabColour ToLab(double red, double green, double blue);
};

} // namespace orvi::marbles
