#include "ShadowPainter.h"

#include "AssetCatalogue.h"

#include <algorithm>
#include <cmath>

namespace orvi::boards {

namespace {

// The game squeezes the shadow into its marble's square and moves it kShadowShift of the side to
// the left, so in the picture's own units (0..1 across and down) the marble's contact with the
// stone lies here.
constexpr double kContactU = 0.5 + assets::kShadowShift;
constexpr double kContactV = assets::kMarbleContactShare;

// Where the ball touches the stone almost no light reaches: a small dark core, flattened as the
// ground is seen from above, reaching further on the left, away from the light.
constexpr double kCoreAlpha = 250.0;
constexpr double kCoreRadiusLeft = 0.34;
constexpr double kCoreRadiusRight = 0.14;
constexpr double kCoreRadiusV = 0.11;
// The light comes from the upper right, so the ball's cast shadow lies on the ground towards the
// player and to the left: a band reaching out from the contact, lighter the further it goes.
constexpr double kCastAlpha = 235.0;
constexpr double kCastLength = 1.0; // from the contact to its far end
constexpr double kCastWidth = 0.1;  // half width across it
constexpr double kCastDropPerRun = 0.06;
// The rim stays clear of the picture's border so that the squeezed copies show no hard edge.
constexpr double kBorder = 1.5;

double SmootherStep(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double Core(double u, double v) {
    const double du = (u - kContactU) / (u < kContactU ? kCoreRadiusLeft : kCoreRadiusRight);
    const double dv = (v - kContactV) / kCoreRadiusV;
    return kCoreAlpha * (1.0 - SmootherStep(std::sqrt(du * du + dv * dv)));
}

double Cast(double u, double v) {
    const double n = std::hypot(1.0, kCastDropPerRun);
    const double ax = -1.0 / n; // towards the far, left end
    const double ay = kCastDropPerRun / n;
    const double du = u - kContactU;
    const double dv = v - kContactV;
    const double along = (du * ax + dv * ay) / kCastLength; // 0 at the contact, 1 at the far end
    const double across = (-du * ay + dv * ax) / kCastWidth;
    if (along < 0.0) {
        return 0.0; // the lit side of the contact, which the core covers
    }
    return kCastAlpha * (1.0 - SmootherStep(along)) * (1.0 - SmootherStep(std::abs(across)));
}

// 0 on the picture's outermost pixels, rising to 1 within kBorder of them.
double Window(double x, double y, int width, int height) {
    const double edge = std::min({x, y, width - x, height - y});
    return SmootherStep((edge - 0.5) / kBorder);
}

} // namespace

assets::BitmapFile ShadowPainter::Paint() {
    assets::BitmapFile bmp =
        assets::BitmapFile::Cleared(assets::kShadowWidth, assets::kShadowHeight, 32);
    for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double u = px / bmp.width;
            const double v = py / bmp.height;
            const double a =
                std::max(Core(u, v), Cast(u, v)) * Window(px, py, bmp.width, bmp.height);
            const auto alpha = static_cast<uint32_t>(std::lround(std::clamp(a, 0.0, 255.0)));
            bmp.pixels[static_cast<size_t>(y) * bmp.width + x] = alpha << 24;
        }
    }
    return bmp;
}

} // namespace orvi::boards
