#pragma once

#include "Radiance.h"
#include "StudioLight.h"

namespace orvi::marbles {

// What the eye has gathered so far along a path through the inside of a marble.
struct InteriorPath {
    Radiance light;  // light sent towards the eye by things met so far
    Vec3 cover{1.0}; // share of the light behind them that still gets through them

    // Adds something of opacity alpha and radiance seen through glass that passes glassShare.
    void Add(const Radiance& seen, double alpha, const Vec3& glassShare) {
        light += seen * (cover * glassShare * alpha);
        cover *= 1.0 - alpha;
    }
    // True when almost nothing behind can be seen any more.
    bool Blocked() const { return cover.x + cover.y + cover.z < 0.003; }
};

// The glass of a marble: how it tints light along a path and how light reaches a point inside.
class GlassBody {
public:
    // transmission: share of light of each colour surviving the full diameter.
    GlassBody(const Vec3& transmission, const StudioLight& light);

    // Share of light surviving a path of this length through the glass.
    Vec3 Transmittance(double length) const { return Exp(absorption_ * -length); }
    // Light reaching point p (inside the unit sphere), before the thing at p filters it.
    Radiance LightAt(const Vec3& p) const { return LightAt(p, Focus(p)); }
    // The same, with Focus(p) already known.
    Radiance LightAt(const Vec3& p, double focus) const;
    // How strongly the marble, acting as a lens, concentrates the key light at p: 0 far
    // from the bright spot opposite the light, 1 at its middle.
    double Focus(const Vec3& p) const;
    // Radiance of a matte piece with colour albedo and unit normal n at p; translucency lets
    // light through from its back face too.
    Radiance Matte(const Vec3& p, const Vec3& n, const Vec3& albedo, double translucency) const;
    // Share of key light the marble lets through into its own shadow on the board.
    Vec3 ShadowTint() const;
    // The studio the marble lies in.
    const StudioLight& Light() const { return light_; }

private:
    Vec3 absorption_;
    const StudioLight& light_;
};

} // namespace orvi::marbles
