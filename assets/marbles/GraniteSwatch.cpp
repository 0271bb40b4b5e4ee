/*
 * Paints opaque speckled grey stone from three noise fields: broad mottling and fine grain shift a
 * base grey, and a third field picks out dark and light specks. The same size and seed give the
 * same picture.
 */
#include "GraniteSwatch.h"

#include "GradientNoise.h"

#include <algorithm>
#include <cmath>

namespace orvi::marbles {

namespace {

constexpr double kBase = 104.0;
constexpr double kMottle = 16.0;
constexpr double kGrain = 10.0;
constexpr double kMottleScale = 1.0 / 40.0;
constexpr double kGrainScale = 1.0 / 2.2;
constexpr double kSpeckleScale = 1.0 / 3.5;
constexpr double kDarkSpeckle = 0.42;
constexpr double kLightSpeckle = -0.48;

// Clamps after rounding so that a value cannot spill into the neighbouring channel when shifted.
uint32_t Byte(double v) {
    return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

assets::BitmapFile GraniteSwatch::Make(int width, int height, uint64_t seed) {
    const GradientNoise mottle(seed);
    const GradientNoise grain(seed + 1);
    const GradientNoise speckle(seed + 2);
    assets::BitmapFile out = assets::BitmapFile::Cleared(width, height, 32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec3 p(x, y, 0.5);
            double v = kBase + kMottle * mottle.Fractal(p * kMottleScale, 3) +
                       kGrain * grain.At(p * kGrainScale);
            // Only the extremes of this field become specks. From the base grey of 104, a dark
            // speck falls to about 36 and a light one rises to about 192.
            const double s = speckle.Fractal(p * kSpeckleScale, 2);
            if (s > kDarkSpeckle) {
                v *= 0.35;
            } else if (s < kLightSpeckle) {
                v = v * 0.4 + 150.0;
            }
            // Slightly warm, as polished granite is.
            out.pixels[static_cast<size_t>(y) * width + x] =
                0xFF000000 | (Byte(v * 1.03) << 16) | (Byte(v) << 8) | Byte(v * 0.96);
        }
    }
    return out;
}

} // namespace orvi::marbles
