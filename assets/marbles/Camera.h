#pragma once

#include "Vec3.h"

#include <algorithm>
#include <cmath>

namespace orvi::marbles {

// The player's view of a marble: an orthographic camera looking down at the board at a fixed
// elevation, world y pointing up and z towards the player. The marble is the unit sphere at the
// origin and fills the picture.
struct Camera {
    Vec3 right;
    Vec3 up;
    Vec3 forward;

    // A camera looking down at elevationDegrees above the horizontal.
    static Camera Looking(double elevationDegrees) {
        constexpr double kPi = 3.14159265358979323846;
        const double e = elevationDegrees * kPi / 180.0;
        return {Vec3(1, 0, 0), Vec3(0, std::cos(e), -std::sin(e)),
                Vec3(0, -std::sin(e), -std::cos(e))};
    }

    // The point of the sphere seen at picture position (sx, sy), both in [-1, 1], y upwards;
    // the position must lie inside the unit disc.
    Vec3 SurfaceAt(double sx, double sy) const {
        const double depth = std::sqrt(std::max(0.0, 1.0 - sx * sx - sy * sy));
        return right * sx + up * sy - forward * depth;
    }

    // The direction a light must come from so that its mirror image on the sphere appears at
    // picture position (sx, sy).
    Vec3 LightMirroredAt(double sx, double sy) const {
        const Vec3 n = SurfaceAt(sx, sy);
        return Normalize(Reflect(forward, n));
    }
};

} // namespace orvi::marbles
