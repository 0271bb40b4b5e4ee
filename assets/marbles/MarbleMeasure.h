#pragma once

#include "BitmapFile.h"

#include <cstdint>
#include <vector>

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
    // The far row's side as the game stretches a marble there, and the least mean difference
    // (8-bit steps per pixel) two looks' pictures keep at that size.
    static constexpr int kFarRowThumbnail = 82;
    static constexpr double kLeastPixelDifference = 18.0;
    // Looks whose mean colours lie closer than this (CIE 1976 distance) read as the same marble,
    // for every kind of eye.
    static constexpr double kLeastLookDistance = 20.0;
    // Over the marble's outline with its rim every pair must clear the least distance by this
    // margin, and over the body alone (the disc this much smaller) still reach it: which part of
    // the marble the eye averages over must not decide whether two looks read apart. A larger
    // disc only adds the ground, which brings every pair closer alike.
    static constexpr double kLookDistanceMargin = 1.0;
    static constexpr double kBodyDiscScale = 0.9;
    // The hovered rendition's body must be at least this much lighter (8-bit luma).
    static constexpr double kLeastHoverLift = 40.0;

    // Mean luma (Rec. 601, 0..255) of the opaque body of a marble picture.
    static double BodyLuma(const assets::BitmapFile& picture);
    // Mean colour of a marble drawn side x side over the theme's ground (0xFFRRGGBB), as an eye
    // that sees each pixel through `seen` perceives it; the mean is taken over the picture's
    // encoded values, as a viewer averages what the screen shows. It covers a disc round the
    // picture's middle, discScale times the marble's outline with its soft rim: the rim blends
    // into the ground and is part of what the player sees.
    static LabColour MeanColour(const assets::BitmapFile& picture, int side, uint32_t ground,
                                uint32_t (*seen)(uint32_t), double discScale = 1.0);
    // The closest two of a set of colours and how far apart they lie.
    struct ClosestPair {
        int first = -1;
        int second = -1;
        double distance = 0.0;
    };
    static ClosestPair Closest(const std::vector<LabColour>& colours);
    // CIE 1976 colour distance.
    static double Distance(const LabColour& x, const LabColour& y);
    // An sRGB colour (components 0..255) in CIELAB.
    static LabColour ToLab(double red, double green, double blue);
};

} // namespace orvi::marbles
