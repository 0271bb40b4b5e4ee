#include "MarbleShader.h"

#include <algorithm>
#include <cmath>

namespace orvi::marbles {

namespace {

constexpr double kGlassIndex = 1.5;
constexpr double kGlassReflectance = 0.04;
constexpr double kGlazeReflectance = 0.05;
constexpr double kGlazeWrap = 0.35;
constexpr double kOpalScale = 2.2;
// Porcelain: a coloured glow where light creeps round past the terminator, and a pale sheen
// at glancing angles.
constexpr double kCreep = 0.22;
constexpr double kCreepWidth = 0.30;
constexpr double kSheen = 0.10;
// Polished stone: light hardly creeps into an opaque one, and its surface mirrors a little more
// than glaze. Mirroring grains catch the key in small sparks; fibres throw a narrow band of light
// across themselves, brightest where they lie square to the light's path.
constexpr double kStoneWrap = 0.12;
constexpr double kStoneReflectance = 0.06;
constexpr double kMetalShare = 0.75;
constexpr double kSparkSharpness = 60.0;
constexpr double kSparkGain = 2.5;
constexpr double kFibreSharpness = 30.0;

double Schlick(double cosine, double f0) {
    const double m = 1.0 - Clamp01(cosine);
    const double m2 = m * m;
    return f0 + (1.0 - f0) * m2 * m2 * m;
}

} // namespace

MarbleShader::MarbleShader(const MarbleLook& look, const StudioLight& light, const Camera& camera)
    : look_(look), light_(light), camera_(camera), glass_(look.tint, light),
      shadowTint_(look.pattern == Pattern::Opaque || look.pattern == Pattern::Stone
                      ? Vec3()
                      : glass_.ShadowTint()),
      noise_(look.seed) {
    if (look.pattern == Pattern::Swirl || look.pattern == Pattern::Ribbons) {
        ribbons_.emplace(look.sheets, look.seed * 7 + 1);
    }
    if (look.pattern == Pattern::Flecks || look.pattern == Pattern::Spots) {
        flecks_.emplace(look.flecks, look.seed * 13 + 5);
    }
    if (look.pattern == Pattern::Stone) {
        stone_.emplace(look.stone, look.seed * 17 + 3);
    }
}

Radiance MarbleShader::At(double sx, double sy) const {
    const Vec3 p = camera_.SurfaceAt(sx, sy);
    switch (look_.pattern) {
    case Pattern::Opaque:
        return Glaze(p, camera_.forward);
    case Pattern::Stone:
        return Polished(p, camera_.forward);
    default:
        return Glass(p, camera_.forward);
    }
}

void MarbleShader::Interior(const Vec3& start, const Vec3& dir, double length,
                            InteriorPath& path) const {
    if (ribbons_) {
        ribbons_->March(start, dir, length, glass_, path);
    }
    if (flecks_) {
        flecks_->Trace(start, dir, length, glass_, path);
    }
}

Radiance MarbleShader::Haze(const Vec3& start, const Vec3& dir, double length) const {
    // The glass itself scatters a little of the light inside it towards the eye, which keeps
    // even dark glass glowing in its own colour.
    // Where the marble focuses the key, the glass glows brightest.
    constexpr int kHazeSamples = 10;
    // Samples sit in the middle of their steps: a length of 2 puts them at 0.1, 0.3 and on to 1.9.
    // The share therefore starts with half a step of glass and gains a whole step each round.
    const double step = length / kHazeSamples;
    const Vec3 stepShare = glass_.Transmittance(step);
    Vec3 share = glass_.Transmittance(step * 0.5);
    Radiance sum;
    for (int i = 0; i < kHazeSamples; ++i, share *= stepShare) {
        const double t = (i + 0.5) * step;
        const Vec3 p = start + dir * t;
        const double focus = glass_.Focus(p);
        const Radiance reaching = glass_.LightAt(p, focus) * share;
        // Focus strengthens the key alone: with haze 0.02, glow 2.4 and a focus of 1, the key is
        // weighted by 2.42 and the fill by 0.02.
        sum.fill += reaching.fill * look_.haze;
        sum.key += reaching.key * (look_.haze + look_.glow * focus);
    }
    return sum * step;
}

Radiance MarbleShader::Leaving(const Vec3& exit, const Vec3& dir) const {
    Vec3 out;
    // The ray meets the surface from within, so the normal is turned inwards and the index ratio
    // is the inverse of the one used on entry.
    if (!Refract(dir, -exit, kGlassIndex, out)) {
        return {};
    }
    return light_.Seen(exit, out, shadowTint_);
}

Radiance MarbleShader::Glass(const Vec3& p, const Vec3& dir) const {
    const Vec3& n = p;
    const double f = Schlick(-Dot(dir, n), kGlassReflectance);
    Radiance result = light_.Seen(p, Reflect(dir, n), shadowTint_) * f;

    Vec3 inside;
    if (!Refract(dir, n, 1.0 / kGlassIndex, inside)) {
        return result;
    }
    // The second solution of |p + t * inside| = 1, the first being t = 0; a ray through the centre
    // gives 2, the diameter.
    const double chord = -2.0 * Dot(p, inside);
    InteriorPath path;
    Interior(p, inside, chord, path);
    // Interior must have run first, since the cover it leaves dims the haze of the whole chord,
    // wherever along it the inlays lie.
    path.light += Haze(p, inside, chord) * path.cover;

    // On a sphere every chord meets the far surface at the angle it entered at, so the far
    // surface reflects the same share back inside; follow that reflection once more.
    const Vec3 exit = p + inside * chord;
    const Vec3 bounced = Reflect(inside, exit);
    const Vec3 exit2 = exit + bounced * chord;
    const Vec3 share = glass_.Transmittance(chord);
    // At f = 0.04 the direct exit weighs 0.96 and the bounced one 0.0384, further dimmed by the
    // tint of a second chord. The loss on entering the glass is applied afterwards to everything
    // from inside.
    const Radiance behind =
        Leaving(exit, inside) * (1.0 - f) + Leaving(exit2, bounced) * ((1.0 - f) * f) * share;
    result += (path.light + behind * (path.cover * share)) * (1.0 - f);
    return result;
}

Radiance MarbleShader::Glaze(const Vec3& p, const Vec3& dir) const {
    const Vec3& n = p;
    const double cosine = -Dot(dir, n);
    const double f = Schlick(cosine, kGlazeReflectance);
    const double milk = 1.0 + look_.opalescence * noise_.Fractal(p * kOpalScale, 3);
    const Vec3 albedo = look_.tint * milk;

    const Radiance diffuse = light_.Diffuse(n, kGlazeWrap) * albedo;
    const double terminator = Dot(n, light_.Key()) / kCreepWidth;
    // The creep is strongest where the surface stands square to the key and falls to 1/e at a dot
    // product of 0.30. It goes into the key part alone, so it brightens with the key.
    const Radiance creep{Vec3(), albedo * albedo * (kCreep * std::exp(-terminator * terminator))};
    const double glancing = std::pow(1.0 - Clamp01(cosine), 3.0);
    const Radiance sheen = light_.Ambient() * (Mix(albedo, Vec3(1.0), 0.5) * (kSheen * glancing));
    const Radiance mirrored = light_.Seen(p, Reflect(dir, n), shadowTint_) * f;
    // The glaze mirrors the share f, so the layers beneath it get only the remainder.
    return (diffuse + creep + sheen) * (1.0 - f) + mirrored;
}

Radiance MarbleShader::Polished(const Vec3& p, const Vec3& dir) const {
    const Vec3& n = p;
    const double cosine = -Dot(dir, n);
    const double f = Schlick(cosine, kStoneReflectance);
    const StoneSample s = stone_->At(p);
    const Radiance mirrored = light_.Seen(p, Reflect(dir, n), shadowTint_);
    const double wrap = kStoneWrap + look_.stone.translucence;
    Radiance out = light_.Diffuse(n, wrap) * (s.albedo * (1.0 - kMetalShare * s.metal));
    if (s.metal > 0.0) {
        const Vec3 facet = Normalize(n + s.tilt);
        const double spark =
            std::pow(Clamp01(Dot(Reflect(dir, facet), light_.Key())), kSparkSharpness);
        out += mirrored * (s.albedo * (kMetalShare * s.metal));
        out.key += s.albedo * (kSparkGain * s.metal * spark);
    }
    if (s.fibre > 0.0 && look_.stone.shimmer > 0.0) {
        const Vec3 along = stone_->FibreAxis() - n * Dot(stone_->FibreAxis(), n);
        const double alongLength = Length(along);
        if (alongLength > 1e-6) {
            const Vec3 half = Normalize(light_.Key() - dir);
            const double c = Dot(along * (1.0 / alongLength), half);
            const double band = std::pow(Clamp01(1.0 - c * c), kFibreSharpness);
            out.key +=
                s.albedo * (look_.stone.shimmer * band * Clamp01(Dot(n, light_.Key()) + 0.3));
        }
    }
    return out * (1.0 - f) + mirrored * f;
}

} // namespace orvi::marbles
