#pragma once

#include "Camera.h"
#include "GradientNoise.h"
#include "Radiance.h"

namespace orvi::marbles {

// The studio the marbles are photographed in: a soft-box above-right with a hot core (the key),
// a dim window on the left, a dark ceiling, and the speckled stone board the marble rests on,
// with the marble's own shadow and the bright spot its glass focuses into that shadow.
class StudioLight {
public:
    // The studio arranged so that its lights mirror where they should on the camera's marble.
    explicit StudioLight(const Camera& camera);

    // Light arriving at point origin (near the unit sphere) from along unit direction dir.
    // shadowTint is the share of key light the marble lets through into its own shadow: the
    // tint of its glass, or black for an opaque marble.
    Radiance Seen(const Vec3& origin, const Vec3& dir, const Vec3& shadowTint) const;
    // Light a white matte surface with unit normal n sends back; wrap > 0 lets it reach past
    // the terminator the way light creeps round porcelain.
    Radiance Diffuse(const Vec3& n, double wrap) const;
    // Direction towards the key light.
    const Vec3& Key() const { return key_; }
    // Light bathing the inside of the glass from all around, before any tint.
    Radiance Ambient() const;

private:
    Radiance Sky(const Vec3& dir) const;
    Radiance SoftBox(const Vec3& dir) const;
    Radiance Board(const Vec3& at, double distance, const Vec3& shadowTint) const;

    Vec3 key_;
    Vec3 keyAcross_;
    Vec3 keyAlong_;
    Vec3 window_;
    GradientNoise grain_;
};

} // namespace orvi::marbles
