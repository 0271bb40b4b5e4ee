#include "GlassBody.h"

#include <algorithm>
#include <cmath>

namespace orvi::marbles {

namespace {

constexpr double kDiameter = 2.0;
constexpr double kSmallestShare = 1e-4;
// Share of the key light that enters through the surface facing it.
constexpr double kEntering = 0.96;
// Average length light travels through the glass to reach a point from all around.
constexpr double kAmbientReach = 0.8;
// Average length of the key light's path through the marble to the board.
constexpr double kShadowPath = 1.5;
// The marble is a lens: the key light converges towards the far side of the glass.
constexpr double kFocusDepth = 0.80;
constexpr double kFocusWidth = 0.40;
constexpr double kFocusGain = 1.0;

double AbsorptionFor(double share) {
    return -std::log(std::max(share, kSmallestShare)) / kDiameter;
}

// Distance from p inside the unit sphere to its surface, going along unit direction d.
double ToSurface(const Vec3& p, const Vec3& d) {
    const double b = Dot(p, d);
    const double c = Dot(p, p) - 1.0;
    return -b + std::sqrt(std::max(0.0, b * b - c));
}

} // namespace

GlassBody::GlassBody(const Vec3& transmission, const StudioLight& light)
    : absorption_(AbsorptionFor(transmission.x), AbsorptionFor(transmission.y),
                  AbsorptionFor(transmission.z)),
      light_(light) {}

Vec3 GlassBody::ShadowTint() const {
    return Transmittance(kShadowPath);
}

double GlassBody::Focus(const Vec3& p) const {
    const Vec3 offset = p + light_.Key() * kFocusDepth;
    return QuickExp(-Dot(offset, offset) / (kFocusWidth * kFocusWidth));
}

Radiance GlassBody::LightAt(const Vec3& p, double focus) const {
    const double gain = 1.0 + kFocusGain * focus;
    const Vec3 keyShare = Transmittance(ToSurface(p, light_.Key())) * (kEntering * gain);
    const Radiance ambient = light_.Ambient();
    return {ambient.fill * Transmittance(kAmbientReach), keyShare};
}

Radiance GlassBody::Matte(const Vec3& p, const Vec3& n, const Vec3& albedo,
                          double translucency) const {
    const Radiance reaching = LightAt(p);
    const double facing = Dot(n, light_.Key());
    // Front face fully lit; a thin piece also glows when the light is behind it.
    const double lit = facing > 0.0 ? facing : -facing * translucency;
    const double keyTerm = 0.25 + 0.75 * lit;
    const Radiance room = light_.Diffuse(facing >= 0.0 ? n : -n, 0.3);
    Radiance out;
    out.fill = (reaching.fill + room.fill * Transmittance(kAmbientReach)) * albedo;
    out.key = reaching.key * (albedo * keyTerm);
    return out;
}

} // namespace orvi::marbles
