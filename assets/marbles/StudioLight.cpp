#include "StudioLight.h"

#include <algorithm>
#include <cmath>

namespace orvi::marbles {

namespace {

// Where the key's and the window's mirror images appear on the marble, in picture units. The key
// stands above right behind the marble, so that its shadow falls to the left where the game lays
// it; the window faces it from the left.
constexpr double kKeyMirrorX = 0.40;
constexpr double kKeyMirrorY = 0.44;
constexpr double kWindowMirrorX = -0.64;
constexpr double kWindowMirrorY = 0.02;

// Soft-box: half extents as tangents of the angle, edge softness and radiance.
constexpr double kBoxHalfAcross = 0.42;
constexpr double kBoxHalfAlong = 0.26;
constexpr double kBoxEdge = 0.10;
constexpr double kBoxRadiance = 4.0;
// Hot core of the key: a small bright disc in the middle of the box.
constexpr double kCoreInnerCos = 0.99875; // about 2.9 degrees
constexpr double kCoreOuterCos = 0.99780; // about 3.8 degrees
constexpr double kCoreRadiance = 55.0;

constexpr double kWindowInnerCos = 0.985;
constexpr double kWindowOuterCos = 0.955;
constexpr Vec3 kWindowRadiance{0.85, 0.90, 1.0};

constexpr Vec3 kCeiling{0.050, 0.052, 0.060};
constexpr Vec3 kCeilingLow{0.09, 0.09, 0.095};
constexpr Vec3 kHaze{0.07, 0.068, 0.066};

// The board: a plane touching the marble's bottom, speckled grey stone. Clear glass shows little
// but this stone, so the stone is kept light enough for the glass to read as clear, not grey.
constexpr double kBoardLevel = -1.0;
constexpr double kBoardAlbedo = 0.24;
// The key lights a pool round the marble; further out the board falls into shade.
constexpr double kPoolRadius = 2.2;
constexpr double kGrainScale = 3.5;
constexpr double kGrainDepth = 0.30;
constexpr double kFadeDistance = 5.0;
constexpr Vec3 kBoardRoom{0.30, 0.30, 0.31};
// The marble's shadow on it: soft-edged, with the glass's focused light in the middle.
constexpr double kShadowOuter = 1.08;
constexpr double kShadowInner = 0.82;
constexpr double kThroughGlass = 0.30;
constexpr double kFocusGain = 3.2;
constexpr double kFocusWidth = 0.32;
constexpr double kContactWidth = 0.55;
constexpr double kContactDepth = 0.65;

// Diffuse light on a white surface from the key, and from the rest of the room.
constexpr double kKeyDiffuse = 0.92;
constexpr Vec3 kSkyDiffuse{0.17, 0.175, 0.19};
constexpr Vec3 kBoardDiffuse{0.10, 0.098, 0.094};
constexpr double kWindowDiffuse = 0.16;
constexpr Vec3 kAmbient{0.12, 0.12, 0.125};

constexpr uint64_t kGrainSeed = 977;

double BoxProfile(double v, double half) {
    return SmoothStep(half + kBoxEdge * 0.5, half - kBoxEdge * 0.5, std::abs(v));
}

double Wrapped(double cosine, double wrap) {
    return std::max(0.0, (cosine + wrap) / (1.0 + wrap));
}

} // namespace

StudioLight::StudioLight(const Camera& camera)
    : key_(camera.LightMirroredAt(kKeyMirrorX, kKeyMirrorY)),
      window_(camera.LightMirroredAt(kWindowMirrorX, kWindowMirrorY)), grain_(kGrainSeed) {
    keyAcross_ = Normalize(Cross(key_, Vec3(0, 1, 0)));
    keyAlong_ = Cross(keyAcross_, key_);
}

Radiance StudioLight::SoftBox(const Vec3& dir) const {
    const double facing = Dot(dir, key_);
    if (facing <= 0.0) {
        return {};
    }
    const double a = Dot(dir, keyAcross_) / facing;
    const double b = Dot(dir, keyAlong_) / facing;
    const double box = BoxProfile(a, kBoxHalfAcross) * BoxProfile(b, kBoxHalfAlong);
    // A real diffuser is brighter in the middle than at its edges.
    const double falloff = 1.0 - 0.35 * (a * a + b * b) / (kBoxHalfAcross * kBoxHalfAcross);
    const double core = SmoothStep(kCoreOuterCos, kCoreInnerCos, facing);
    return {Vec3(), Vec3(box * falloff * kBoxRadiance + core * kCoreRadiance)};
}

Radiance StudioLight::Sky(const Vec3& dir) const {
    const double h = std::max(0.0, dir.y);
    const double windowGlow = SmoothStep(kWindowOuterCos, kWindowInnerCos, Dot(dir, window_));
    Radiance r = SoftBox(dir);
    r.fill = Mix(kCeilingLow, kCeiling, std::sqrt(h)) + kWindowRadiance * windowGlow;
    return r;
}

Radiance StudioLight::Board(const Vec3& at, double distance, const Vec3& shadowTint) const {
    const double grain = 1.0 + kGrainDepth * grain_.Fractal(at * kGrainScale, 2);
    const double albedo = kBoardAlbedo * grain;

    // Shadow: how close the line from this spot towards the key passes the marble's centre.
    const double along = Dot(at, key_);
    const double miss = std::sqrt(std::max(0.0, Dot(at, at) - along * along));
    const double shadow = along > 0.0 ? SmoothStep(kShadowOuter, kShadowInner, miss) : 0.0;
    const double focus =
        kThroughGlass + kFocusGain * std::exp(-(miss * miss) / (kFocusWidth * kFocusWidth));
    const Vec3 lit = Vec3(1.0 - shadow) + shadowTint * (shadow * focus);

    const double flat = std::hypot(at.x, at.z);
    const double contact =
        1.0 - kContactDepth * std::exp(-(flat * flat) / (kContactWidth * kContactWidth));
    const double pool = std::exp(-(flat * flat) / (kPoolRadius * kPoolRadius));
    Radiance r{kBoardRoom * (albedo * contact), lit * (albedo * key_.y * kKeyDiffuse * pool)};

    // Far away the board fades into the haze of the room.
    const double fade = 1.0 - std::exp(-distance / kFadeDistance);
    return r * (1.0 - fade) + Radiance{kHaze, Vec3()} * fade;
}

Radiance StudioLight::Seen(const Vec3& origin, const Vec3& dir, const Vec3& shadowTint) const {
    if (dir.y >= 0.0) {
        return Sky(dir);
    }
    const double distance = (kBoardLevel - origin.y) / dir.y;
    return Board(origin + dir * distance, distance, shadowTint);
}

Radiance StudioLight::Diffuse(const Vec3& n, double wrap) const {
    const double up = 0.5 + 0.5 * n.y;
    const Vec3 room = Mix(kBoardDiffuse, kSkyDiffuse, up) +
                      kWindowRadiance * (kWindowDiffuse * Wrapped(Dot(n, window_), wrap));
    return {room, Vec3(kKeyDiffuse * Wrapped(Dot(n, key_), wrap))};
}

Radiance StudioLight::Ambient() const {
    return {kAmbient, Vec3()};
}

} // namespace orvi::marbles
