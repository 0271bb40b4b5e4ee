/*
 * Turns a marble look into a normal and a hovered picture from one set of traced rays. Render
 * builds the shader and the hovered film, then lets threads take row numbers from a shared
 * counter. RenderRow averages the jittered samples of each pixel through both films, and Pack
 * encodes, dithers and stores the result. A row writes only its own pixels, and jitter and dither
 * depend on seed and position alone, so neither changes with the number of threads.
 */
#include "MarbleRenderer.h"

#include "AssetCatalogue.h"
#include "MarbleShader.h"
#include "SplitMix.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace orvi::marbles {

namespace {

constexpr double kCameraElevation = assets::kMarbleViewElevation;
// A touch more exposure than the studio's own level keeps the darkest glass in colour at the far
// row. The hovered marble: the key turned up and the whole picture a little lighter still.
constexpr double kNormalExposure = 1.05;
constexpr double kNormalKey = 1.0;
constexpr double kBrightExposure = kNormalExposure * 1.30;
constexpr double kBrightKey = 1.7;
// Samples that fall just outside the marble take the colour of its very edge.
constexpr double kEdgeInset = 0.9995;
constexpr double kMaxChannel = 255.0;

// A repeatable number in [0, 1): the top 53 bits of a hash, as many as a double holds exactly. The
// shifts keep the parts of the key apart while axis stays below 16, sample below 65536 and y below
// 2^20.
double Jitter(uint64_t seed, int x, int y, int sample, int axis) {
    const uint64_t key = seed * 0x100000001B3ULL ^ (static_cast<uint64_t>(x) << 40) ^
                         (static_cast<uint64_t>(y) << 20) ^ (static_cast<uint64_t>(sample) << 4) ^
                         static_cast<uint64_t>(axis);
    return static_cast<double>(SplitMix::Mix(key) >> 11) / static_cast<double>(1ULL << 53);
}

// Triangular dither of about one step, so smooth gradients do not band in eight bits.
double Dither(uint64_t seed, int x, int y, int channel) {
    // Sample numbers from 1000 up keep these draws apart from the pixel jitter, which uses 0 to 15
    // at four samples per axis. Two draws less one lie in [-1, 1), centred on 0.
    return Jitter(seed, x, y, 1000 + channel, 0) + Jitter(seed, x, y, 2000 + channel, 1) - 1.0;
}

uint32_t Pack(const Vec3& display, double coverage, uint64_t seed, int x, int y) {
    const auto a = static_cast<uint32_t>(std::lround(coverage * kMaxChannel));
    if (a == 0) {
        return 0;
    }
    const double channels[3] = {display.x, display.y, display.z};
    uint32_t packed = a << 24;
    for (int c = 0; c < 3; ++c) {
        // Multiplying by a premultiplies the channel: at coverage 0.5, a is 128, and an encoded
        // value of 1 gives 128 before dither.
        const double v = FilmResponse::Encode(Clamp01(channels[c])) * a + Dither(seed, x, y, c);
        // Dither can push the value below 0 or above a, and a premultiplied channel must not
        // exceed its alpha.
        const auto q = static_cast<uint32_t>(std::clamp(std::lround(v), 0L, static_cast<long>(a)));
        packed |= q << (16 - 8 * c);
    }
    return packed;
}

assets::BitmapFile Blank(int side) {
    return assets::BitmapFile::Cleared(side, side, 32);
}

} // namespace

// The light is built from the camera, so camera_ must stay declared before light_.
MarbleRenderer::MarbleRenderer(const PictureFormat& format)
    : format_(format), camera_(Camera::Looking(kCameraElevation)), light_(camera_),
      normal_(kNormalExposure, kNormalKey) {}

double MarbleRenderer::Coverage(double px, double py) const {
    const double centre = format_.side * 0.5;
    const double r = std::hypot(px - centre, py - centre);
    // The fade is centred on the radius: with a rim of 2, a point one pixel inside the edge gets
    // 1, on the edge 0.5 and one pixel outside 0.
    return Clamp01((format_.radius + format_.rim * 0.5 - r) / format_.rim);
}

void MarbleRenderer::RenderRow(const MarbleShader& shader, const FilmResponse& brightFilm,
                               uint64_t seed, int row, MarblePictures& out) const {
    const int n = format_.samplesPerAxis;
    const double centre = format_.side * 0.5;
    for (int x = 0; x < format_.side; ++x) {
        const double coverage = Coverage(x + 0.5, row + 0.5);
        if (coverage <= 0.0) {
            continue;
        }
        Vec3 normal;
        Vec3 bright;
        for (int s = 0; s < n * n; ++s) {
            // Each sample falls at random within its own cell of an n by n grid: with n = 4,
            // sample 6 belongs to column 2 and row 1, so px lies between x + 0.5 and x + 0.75.
            const double px = x + (s % n + Jitter(seed, x, row, s, 0)) / n;
            const double py = row + (s / n + Jitter(seed, x, row, s, 1)) / n;
            double sx = (px - centre) / format_.radius;
            double sy = (centre - py) / format_.radius;
            const double rho = std::hypot(sx, sy);
            // Rim pixels reach past the marble, but the shader accepts only positions inside the
            // unit disc, so the point is drawn back along its own radius.
            if (rho > kEdgeInset) {
                sx *= kEdgeInset / rho;
                sy *= kEdgeInset / rho;
            }
            const Radiance light = shader.At(sx, sy);
            normal += normal_.Develop(light);
            bright += brightFilm.Develop(light);
        }
        const double inv = 1.0 / (n * n);
        const size_t index = static_cast<size_t>(row) * format_.side + x;
        out.normal.pixels[index] = Pack(normal * inv, coverage, seed, x, row);
        out.bright.pixels[index] = Pack(bright * inv, coverage, seed + 1, x, row);
    }
}

MarblePictures MarbleRenderer::Render(const MarbleLook& look, int threads, double hoverGain) const {
    MarblePictures out{Blank(format_.side), Blank(format_.side)};
    const FilmResponse bright(kBrightExposure * hoverGain, kBrightKey);
    const MarbleShader shader(look, light_, camera_);
    std::atomic<int> nextRow{0};
    auto work = [&] {
        for (int row = nextRow++; row < format_.side; row = nextRow++) {
            RenderRow(shader, bright, look.seed, row, out);
        }
    };
    // The calling thread renders too, so one fewer is started, and a count of 1 or less still
    // yields whole pictures. The workers hold references to locals of this method and must be
    // joined before it returns.
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i) {
        pool.emplace_back(work);
    }
    work();
    for (std::thread& t : pool) {
        t.join();
    }
    return out;
}

} // namespace orvi::marbles
