#include "ShadowPainter.h"

#include "AssetCatalogue.h"

#include <algorithm>
#include <cmath>

namespace orvi::boards {

namespace {

constexpr double kCoreAlpha = 200.0;
// The core keeps its darkness out to this share of the radius, then fades to nothing at the rim.
constexpr double kCoreShare = 0.22;
// The rim stays clear of the picture's border so that the corners and edges are transparent.
constexpr double kBorder = 1.5;

double SmootherStep(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

} // namespace

assets::BitmapFile ShadowPainter::Paint() {
    assets::BitmapFile bmp =
        assets::BitmapFile::Cleared(assets::kShadowWidth, assets::kShadowHeight, 32);
    const double cx = bmp.width / 2.0;
    const double cy = bmp.height / 2.0;
    const double rx = cx - kBorder;
    const double ry = cy - kBorder;
    for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
            const double dx = (x + 0.5 - cx) / rx;
            const double dy = (y + 0.5 - cy) / ry;
            const double r = std::sqrt(dx * dx + dy * dy);
            const double fade = 1.0 - SmootherStep((r - kCoreShare) / (1.0 - kCoreShare));
            const auto alpha = static_cast<uint32_t>(std::lround(kCoreAlpha * fade));
            bmp.pixels[static_cast<size_t>(y) * bmp.width + x] = alpha << 24;
        }
    }
    return bmp;
}

} // namespace orvi::boards
