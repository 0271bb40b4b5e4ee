#pragma once

#include "Camera.h"
#include "FleckField.h"
#include "GlassBody.h"
#include "GradientNoise.h"
#include "MarbleLook.h"
#include "RibbonField.h"
#include "StoneField.h"
#include "StudioLight.h"

#include <optional>

namespace orvi::marbles {

// Follows the light that reaches the eye from one point of a marble: reflected off the
// surface, or refracted into the glass, through what is set into it and out the far side.
class MarbleShader {
public:
    // A shader for one look in the given studio, seen by the given camera.
    MarbleShader(const MarbleLook& look, const StudioLight& light, const Camera& camera);

    // Light leaving the marble towards the eye where it is seen at picture position (sx, sy),
    // both in [-1, 1] with y upwards; the position must lie inside the unit disc.
    Radiance At(double sx, double sy) const;

private:
    Radiance Glass(const Vec3& p, const Vec3& dir) const;
    Radiance Glaze(const Vec3& p, const Vec3& dir) const;
    Radiance Polished(const Vec3& p, const Vec3& dir) const;
    void Interior(const Vec3& start, const Vec3& dir, double length, InteriorPath& path) const;
    Radiance Haze(const Vec3& start, const Vec3& dir, double length) const;
    Radiance Leaving(const Vec3& exit, const Vec3& dir) const;

    const MarbleLook& look_;
    const StudioLight& light_;
    Camera camera_;
    GlassBody glass_;
    Vec3 shadowTint_;
    GradientNoise noise_;
    std::optional<RibbonField> ribbons_;
    std::optional<FleckField> flecks_;
    std::optional<StoneField> stone_;
};

} // namespace orvi::marbles
