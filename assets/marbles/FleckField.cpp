#include "FleckField.h"

#include "SplitMix.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvi::marbles {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kGoldenAngle = 2.39996322972865332;
constexpr size_t kMaxHits = 12;
constexpr double kEdgeSoftness = 0.22;
constexpr double kShadeSpread = 0.22;
constexpr double kSpotJitter = 0.30;
constexpr double kTranslucency = 0.8;
// Gold leaf: share of light it mirrors, how wide its glint is and how much it glows diffusely.
constexpr double kLeafMirror = 0.9;
constexpr double kLeafDiffuse = 0.22;

// Drawing z and the angle evenly covers the sphere evenly, because slices of equal height have
// equal area; drawing two angles would crowd the poles.
Vec3 RandomDirection(SplitMix& rng) {
    const double z = rng.Range(-1.0, 1.0);
    const double a = rng.Range(0.0, 2.0 * kPi);
    const double s = std::sqrt(std::max(0.0, 1.0 - z * z));
    return {s * std::cos(a), s * std::sin(a), z};
}

} // namespace

FleckField::FleckField(const FleckRecipe& recipe, uint64_t seed) : recipe_(recipe) {
    if (recipe_.shell > 0.0) {
        Spread(seed);
    } else {
        Scatter(seed);
    }
}

void FleckField::Scatter(uint64_t seed) {
    SplitMix rng(seed);
    while (static_cast<int>(discs_.size()) < recipe_.count) {
        // One draw a statement: a call's arguments are taken in an order each compiler picks,
        // and every build must draw the same marbles. This is the order the pictures were
        // judged in.
        const double z = rng.Range(-1, 1);
        const double y = rng.Range(-1, 1);
        const double x = rng.Range(-1, 1);
        const Vec3 p(x, y, z);
        const double r2 = Dot(p, p);
        if (r2 > recipe_.reach * recipe_.reach || r2 < recipe_.inner * recipe_.inner) {
            continue;
        }
        Disc d;
        d.centre = p;
        d.normal = RandomDirection(rng);
        d.radius = rng.Range(recipe_.minRadius, recipe_.maxRadius);
        d.shade = 1.0 + kShadeSpread * rng.Range(-1.0, 1.0);
        discs_.push_back(d);
    }
}

void FleckField::Spread(uint64_t seed) {
    // Dots spaced evenly over a shell, nudged a little so that they do not look machined.
    SplitMix rng(seed);
    const int n = recipe_.count;
    for (int i = 0; i < n; ++i) {
        // Steps through the middles of n bands of equal area: for n = 10, z runs 0.9, 0.7 and so
        // on to -0.9. The golden angle turns each dot away from its neighbours.
        const double z = 1.0 - (2.0 * i + 1.0) / n;
        const double s = std::sqrt(std::max(0.0, 1.0 - z * z));
        const double a = i * kGoldenAngle;
        Vec3 dir(s * std::cos(a), z, s * std::sin(a));
        // The nudge shrinks with the dot spacing, as both go with 1 / sqrt(n): for n = 9 it is 0.2
        // before normalizing.
        dir = Normalize(dir + RandomDirection(rng) * (kSpotJitter * 2.0 / std::sqrt(n)));
        Disc d;
        d.centre = dir * recipe_.shell;
        d.normal = dir;
        d.radius = rng.Range(recipe_.minRadius, recipe_.maxRadius);
        d.shade = 1.0 + 0.5 * kShadeSpread * rng.Range(-1.0, 1.0);
        discs_.push_back(d);
    }
}

Radiance FleckField::Colour(const Disc& disc, const Vec3& p, const Vec3& dir,
                            const GlassBody& glass) const {
    const Vec3 albedo = recipe_.colour * disc.shade;
    // dir runs away from the eye, so the normal is flipped to point against it; either side of a
    // disc may be seen.
    const Vec3 facingEye = Dot(disc.normal, dir) < 0.0 ? disc.normal : -disc.normal;
    Radiance out = glass.Matte(p, facingEye, albedo, kTranslucency);
    if (recipe_.metallic <= 0.0) {
        return out;
    }
    // Leaf mirrors the studio through the glass; only pieces turned just so catch the key.
    const Vec3 mirrored = Reflect(dir, facingEye);
    // 1 - Dot(p, mirrored) stands in for the distance to the surface. It is exact when p lies on
    // the line through the centre: 0.5 out along the mirrored direction leaves 0.5, and 0.5 the
    // other way leaves 1.5.
    const Radiance seen = glass.Light().Seen(p, mirrored, glass.ShadowTint()) *
                          glass.Transmittance(1.0 - Dot(p, mirrored));
    const Radiance leaf = seen * (albedo * kLeafMirror) + out * kLeafDiffuse;
    return out * (1.0 - recipe_.metallic) + leaf * recipe_.metallic;
}

void FleckField::Trace(const Vec3& start, const Vec3& dir, double length, const GlassBody& glass,
                       InteriorPath& path) const {
    std::array<Hit, kMaxHits> hits{};
    size_t count = 0;
    for (const Disc& d : discs_) {
        const double facing = Dot(dir, d.normal);
        // A path almost parallel to the disc would divide by nearly zero, and sees it edge-on
        // anyway.
        if (std::abs(facing) < 1e-6) {
            continue;
        }
        const double t = Dot(d.centre - start, d.normal) / facing;
        if (t <= 0.0 || t >= length) {
            continue;
        }
        const Vec3 offset = start + dir * t - d.centre;
        const double r2 = Dot(offset, offset);
        if (r2 >= d.radius * d.radius) {
            continue;
        }
        const double r = std::sqrt(r2);
        // The edges go in rim first: for radius 0.1 the soft border lies between 0.1 and 0.078.
        const double alpha =
            recipe_.opacity * SmoothStep(d.radius, d.radius * (1.0 - kEdgeSoftness), r);
        Hit hit{t, alpha, &d};
        if (count < kMaxHits) {
            hits[count++] = hit;
        } else {
            // Keep the nearest pieces; those further back are hidden anyway.
            auto farthest = std::max_element(hits.begin(), hits.end(),
                                             [](const Hit& a, const Hit& b) { return a.t < b.t; });
            if (farthest->t > t) {
                *farthest = hit;
            }
        }
    }
    // Sorts only the filled part; unused entries have t = 0 and would come first.
    std::sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(count),
              [](const Hit& a, const Hit& b) { return a.t < b.t; });
    for (size_t i = 0; i < count && !path.Blocked(); ++i) {
        const Vec3 p = start + dir * hits[i].t;
        // The path's cover holds only the opacity of earlier pieces, so the glass share spans the
        // whole distance from start, not from the previous hit.
        path.Add(Colour(*hits[i].disc, p, dir, glass), hits[i].alpha,
                 glass.Transmittance(hits[i].t));
    }
}

} // namespace orvi::marbles
