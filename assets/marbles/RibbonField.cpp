/*
 * Marches a ray through twisted sheets of coloured glass and lays each slice it meets onto the
 * path. The constructor builds a frame about the recipe's axis, Look measures a point in that
 * frame and Colour shades it. March strides through clear glass by Look's distance and takes short
 * steps inside a sheet, until the chord ends or the path is blocked.
 */
#include "RibbonField.h"

#include <algorithm>
#include <cmath>

namespace orvi::marbles {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMinStep = 0.008;
constexpr double kStrideSafety = 0.55;
constexpr double kWarpScale = 1.6;
constexpr double kStreakScale = 5.5;
constexpr double kPoleReach = 0.96;
constexpr double kTranslucency = 0.55;

} // namespace

RibbonField::RibbonField(const SheetRecipe& recipe, uint64_t seed) : recipe_(recipe), noise_(seed) {
    const Vec3 axis = Normalize(recipe_.axis);
    recipe_.axis = axis;
    // The cross product needs a vector that is not parallel to the axis, so z replaces x when the
    // axis leans close to x.
    const Vec3 anyOther = std::abs(axis.x) < 0.9 ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
    across_ = Normalize(Cross(axis, anyOther));
    side_ = Cross(axis, across_);
}

RibbonField::Probe RibbonField::Look(const Vec3& p) const {
    const double h = Dot(p, recipe_.axis);
    const double x = Dot(p, across_);
    const double y = Dot(p, side_);
    const double r = std::sqrt(x * x + y * y);
    const double angle = std::atan2(y, x);
    const double wobble = recipe_.warp * noise_.At(p * kWarpScale);
    const double turn = angle - recipe_.twist * h + wobble - recipe_.phase;
    const double sector = 2.0 * kPi / recipe_.vanes;
    // With four vanes a sector is 1.571 radians, so a turn of 1.7 belongs to vane 1 and lies 0.129
    // off it.
    const double vane = std::round(turn / sector);
    // A single vane allows offsets up to pi; without the cap the sine would fall again past a
    // quarter turn and show a second sheet opposite.
    const double off = std::min(std::abs(turn - vane * sector), kPi * 0.5);

    // Distance to the nearest sheet through the axis, corrected for how steeply it twists.
    const double slope = std::sqrt(1.0 + recipe_.twist * recipe_.twist * r * r +
                                   recipe_.warp * recipe_.warp * kWarpScale * kWarpScale * r * r);
    const double sheet = r * std::sin(off) / slope;

    // Sheets are bands between an inner and an outer radius, narrowing towards the poles.
    const double pole = std::max(0.0, 1.0 - (h * h) / (kPoleReach * kPoleReach));
    // At height 0.48 the outer radius is down to 0.87 of its equatorial value, and at 0.96 it
    // reaches 0.
    const double outer = recipe_.outerRadius * std::sqrt(pole);
    const double radial = std::max({recipe_.innerRadius - r, r - outer, 0.0});

    Probe probe;
    probe.distance = std::max(sheet, radial) - recipe_.thickness;
    const double t = recipe_.thickness;
    probe.inside = SmoothStep(t, 0.45 * t, sheet) * SmoothStep(t, 0.0, radial);
    // The lowest bit alternates the colours for negative vanes as well: -1 gives 1, the second
    // colour.
    probe.blade = static_cast<int>(vane) & 1;
    // The normal follows the twist but leaves out the warp. On the axis itself there is no
    // direction around it, so across_ stands in.
    if (r > 1e-9) {
        const Vec3 around = (side_ * x - across_ * y) / r;
        probe.normal = Normalize(around - recipe_.axis * (recipe_.twist * r));
    } else {
        probe.normal = across_;
    }
    return probe;
}

Radiance RibbonField::Colour(const Vec3& p, const Probe& probe, const GlassBody& glass) const {
    const Vec3& base = probe.blade == 0 ? recipe_.colourA : recipe_.colourB;
    const double streak = 1.0 + recipe_.streaks * noise_.At(p * kStreakScale + Vec3(31.0));
    return glass.Matte(p, probe.normal, base * std::max(0.0, streak), kTranslucency);
}

void RibbonField::March(const Vec3& start, const Vec3& dir, double length, const GlassBody& glass,
                        InteriorPath& path) const {
    double t = 0.0;
    while (t < length && !path.Blocked()) {
        const Vec3 p = start + dir * t;
        const Probe probe = Look(p);
        if (probe.inside <= 0.0) {
            // The distance is an estimate, so only 0.55 of it is used; the minimum step keeps the
            // march moving when it is tiny or negative.
            t += std::max(kMinStep, probe.distance * kStrideSafety);
            continue;
        }
        const double step = std::min(kMinStep, length - t);
        // Opacity grows with the length crossed: density 45, fully inside, over a step of 0.008
        // gives 1 - exp(-0.36), about 0.30.
        const double alpha = 1.0 - QuickExp(-recipe_.density * probe.inside * step);
        path.Add(Colour(p, probe, glass), alpha, glass.Transmittance(t));
        t += kMinStep;
    }
}

} // namespace orvi::marbles
