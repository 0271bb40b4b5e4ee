/*
 * Reduces marble pictures to figures that can be compared, keeping no state between calls.
 * MeanColour shrinks a picture over the ground, averages the pixels inside a disc sized from the
 * full picture's outline, and hands the mean to ToLab. Closest then ranks such colours through
 * Distance, while BodyLuma reads the full-size picture directly. Pixels are packed with alpha in
 * the top byte, then red, green and blue.
 */
#include "MarbleMeasure.h"

#include "Thumbnail.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvi::marbles {

namespace {

constexpr uint32_t kOpaque = 0xFF;

double Channel(uint32_t p, int shift) {
    return static_cast<double>((p >> shift) & 0xFF);
}

double ToLinear(double byte) {
    const double v = byte / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The straight line replaces the cube root near black, where the root's slope grows without bound.
// Both give 6/29, about 0.2069, at kEdge, so the curve has no jump.
double LabCurve(double t) {
    constexpr double kEdge = 216.0 / 24389.0;
    constexpr double kSlope = 24389.0 / 27.0 / 116.0;
    return t > kEdge ? std::cbrt(t) : kSlope * t + 16.0 / 116.0;
}

// Distance from the picture's middle to the outer edge of its farthest covered pixel: the
// marble's outline with its soft rim.
double OutlineRadius(const assets::BitmapFile& picture) {
    const double cx = picture.width * 0.5;
    const double cy = picture.height * 0.5;
    double reach = 0.0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if ((picture.At(x, y) >> 24) != 0) {
                reach = std::max(reach, std::hypot(x + 0.5 - cx, y + 0.5 - cy));
            }
        }
    }
    // The loop measures to pixel centres, so half a pixel reaches the edge; a fully transparent
    // picture yields 0.5.
    return reach + 0.5;
}

} // namespace

double MarbleMeasure::BodyLuma(const assets::BitmapFile& picture) {
    double sum = 0.0;
    int count = 0;
    for (const uint32_t p : picture.pixels) {
        if ((p >> 24) == kOpaque) {
            sum += 0.299 * Channel(p, 16) + 0.587 * Channel(p, 8) + 0.114 * Channel(p, 0);
            ++count;
        }
    }
    return count > 0 ? sum / count : 0.0;
}

LabColour MarbleMeasure::MeanColour(const assets::BitmapFile& picture, int side, uint32_t ground,
                                    uint32_t (*seen)(uint32_t), double discScale) {
    const assets::BitmapFile small = Thumbnail::Over(picture, side, side, ground);
    // Converts picture pixels to thumbnail pixels: a radius of 50 in a picture 100 wide becomes
    // 20.5 at side 41, or 18.45 with discScale 0.9.
    const double disc = OutlineRadius(picture) * side / picture.width * discScale;
    const double centre = side * 0.5;
    double sum[3] = {0, 0, 0};
    int count = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (std::hypot(x + 0.5 - centre, y + 0.5 - centre) > disc) {
                continue;
            }
            const uint32_t p = seen(small.pixels[static_cast<size_t>(y) * side + x]);
            sum[0] += Channel(p, 16);
            sum[1] += Channel(p, 8);
            sum[2] += Channel(p, 0);
            ++count;
        }
    }
    // A disc too small to hold any pixel centre gives black instead of a division by zero.
    if (count == 0) {
        return {};
    }
    return ToLab(sum[0] / count, sum[1] / count, sum[2] / count);
}

MarbleMeasure::ClosestPair MarbleMeasure::Closest(const std::vector<LabColour>& colours) {
    // With fewer than two colours this start value is returned, indices -1 and infinite distance.
    // On ties the earliest pair stays.
    ClosestPair closest{-1, -1, std::numeric_limits<double>::infinity()};
    for (size_t a = 0; a < colours.size(); ++a) {
        for (size_t b = a + 1; b < colours.size(); ++b) {
            const double d = Distance(colours[a], colours[b]);
            if (d < closest.distance) {
                closest = {static_cast<int>(a), static_cast<int>(b), d};
            }
        }
    }
    return closest;
}

double MarbleMeasure::Distance(const LabColour& x, const LabColour& y) {
    return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) +
                     (x.b - y.b) * (x.b - y.b));
}

LabColour MarbleMeasure::ToLab(double red, double green, double blue) {
    const double r = ToLinear(red);
    const double g = ToLinear(green);
    const double b = ToLinear(blue);
    // Dividing by the D65 white brings white to about 1 on each axis, so greys get a and b near 0.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const double fx = LabCurve(x);
    const double fy = LabCurve(y);
    const double fz = LabCurve(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

} // namespace orvi::marbles
