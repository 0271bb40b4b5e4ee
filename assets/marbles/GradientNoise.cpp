/*
 * Builds a seeded permutation of 0 to 255 and uses it to give each corner of an integer lattice a
 * fixed gradient direction. At blends the contributions of the eight corners around a point, and
 * Fractal sums At over ever finer scales. The table is only read after construction.
 */
#include "GradientNoise.h"

#include "SplitMix.h"

#include <cmath>
#include <numeric>
#include <utility>

namespace orvi::marbles {

namespace {

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without visible creases.
double Fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double Lerp(double a, double b, double t) {
    return a + t * (b - a);
}

} // namespace

GradientNoise::GradientNoise(uint64_t seed) {
    std::array<uint8_t, kSize> order{};
    std::iota(order.begin(), order.end(), 0);
    SplitMix rng(seed);
    for (int i = kSize - 1; i > 0; --i) {
        const auto j = static_cast<int>(rng.Next() % static_cast<uint64_t>(i + 1));
        std::swap(order[i], order[j]);
    }
    // The second copy saves wrapping the sums in At: the largest index is 255 + 255 + 1 = 511, the
    // last entry.
    for (int i = 0; i < 2 * kSize; ++i) {
        perm_[i] = order[i % kSize];
    }
}

double GradientNoise::Gradient(int hash, double x, double y, double z) const {
    // Twelve edge directions of a cube, as in improved gradient noise.
    const int h = hash & 15;
    const double u = h < 8 ? x : y;
    const double v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

double GradientNoise::At(const Vec3& p) const {
    const double fx = std::floor(p.x);
    const double fy = std::floor(p.y);
    const double fz = std::floor(p.z);
    // floor and the mask also handle negative input: -0.25 falls in cell 255 with offset 0.75.
    const int xi = static_cast<int>(fx) & (kSize - 1);
    const int yi = static_cast<int>(fy) & (kSize - 1);
    const int zi = static_cast<int>(fz) & (kSize - 1);
    const double x = p.x - fx;
    const double y = p.y - fy;
    const double z = p.z - fz;
    const double u = Fade(x);
    const double v = Fade(y);
    const double w = Fade(z);

    const int a = perm_[xi] + yi;
    const int aa = perm_[a] + zi;
    const int ab = perm_[a + 1] + zi;
    const int b = perm_[xi + 1] + yi;
    const int ba = perm_[b] + zi;
    const int bb = perm_[b + 1] + zi;

    const double x1 = Lerp(Gradient(perm_[aa], x, y, z), Gradient(perm_[ba], x - 1, y, z), u);
    const double x2 =
        Lerp(Gradient(perm_[ab], x, y - 1, z), Gradient(perm_[bb], x - 1, y - 1, z), u);
    const double x3 =
        Lerp(Gradient(perm_[aa + 1], x, y, z - 1), Gradient(perm_[ba + 1], x - 1, y, z - 1), u);
    const double x4 = Lerp(Gradient(perm_[ab + 1], x, y - 1, z - 1),
                           Gradient(perm_[bb + 1], x - 1, y - 1, z - 1), u);
    return Lerp(Lerp(x1, x2, v), Lerp(x3, x4, v), w);
}

double GradientNoise::Fractal(const Vec3& p, int octaves) const {
    double sum = 0.0;
    double amplitude = 1.0;
    double norm = 0.0;
    Vec3 q = p;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * At(q);
        norm += amplitude;
        amplitude *= 0.5;
        // The factor just off 2 and the shift keep the octaves' lattice points, where noise is
        // zero, from lining up.
        q = q * 2.03 + Vec3(17.1, 3.7, 9.3);
    }
    // Dividing by the summed amplitudes, 1.75 for three octaves, keeps the range of a single one.
    // octaves must be at least 1, or this is 0 / 0.
    return sum / norm;
}

} // namespace orvi::marbles
