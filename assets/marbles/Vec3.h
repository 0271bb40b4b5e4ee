#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace orvi::marbles {

// A point, direction or linear-light colour in three components.
struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    // The origin, or black.
    constexpr Vec3() = default;
    // The given components.
    constexpr Vec3(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
    // A grey: the same value in all three components.
    constexpr explicit Vec3(double v) : x(v), y(v), z(v) {}

    // Sum, difference, negation and scaling, component by component.
    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(double s) const { return {x / s, y / s, z / s}; }
    // Component-wise product: a colour filtering a colour.
    constexpr Vec3 operator*(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    // In-place sum and products, as the binary operators.
    constexpr Vec3& operator+=(const Vec3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator*=(const Vec3& o) {
        x *= o.x;
        y *= o.y;
        z *= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(double s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
};

// Scaling with the factor in front.
constexpr Vec3 operator*(double s, const Vec3& v) {
    return v * s;
}

// Scalar product.
constexpr double Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Vector product, perpendicular to both.
constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Euclidean length.
inline double Length(const Vec3& v) {
    return std::sqrt(Dot(v, v));
}

// The same direction at unit length (the zero vector stays zero).
inline Vec3 Normalize(const Vec3& v) {
    const double len = Length(v);
    return len > 0.0 ? v / len : v;
}

// e to the power x, to about five significant digits: the tracer takes millions of these for
// the light lost in the glass, where the library's exact one would dominate the run.
inline double QuickExp(double x) {
    constexpr double kLowest = -700.0;
    constexpr double kLog2e = 1.4426950408889634;
    constexpr int kExponentBias = 1023;
    constexpr int kMantissaBits = 52;
    if (x < kLowest) {
        return 0.0;
    }
    const double t = x * kLog2e;
    const double whole = std::floor(t);
    const double f = t - whole;
    // 2^f on [0, 1) by its series in f ln 2.
    const double p =
        1.0 + f * (0.6931471805599453 +
                   f * (0.2402265069591007 +
                        f * (0.0555041086648216 +
                             f * (0.0096181291076285 +
                                  f * (0.0013333558146428 + f * 0.0001540353039338)))));
    const auto exponent = static_cast<uint64_t>(static_cast<int64_t>(whole) + kExponentBias);
    return p * std::bit_cast<double>(exponent << kMantissaBits);
}

// QuickExp of each component: light surviving a path, given minus its optical depth.
inline Vec3 Exp(const Vec3& v) {
    return {QuickExp(v.x), QuickExp(v.y), QuickExp(v.z)};
}

// Straight blend from a (t = 0) to b (t = 1).
constexpr Vec3 Mix(const Vec3& a, const Vec3& b, double t) {
    return a * (1.0 - t) + b * t;
}

// Mirror image of a direction about a surface with unit normal n.
constexpr Vec3 Reflect(const Vec3& d, const Vec3& n) {
    return d - n * (2.0 * Dot(d, n));
}

// Bends unit direction d through a surface with unit normal n facing against d, eta being the
// ratio of the refractive indices (from / to); false on total internal reflection.
inline bool Refract(const Vec3& d, const Vec3& n, double eta, Vec3& out) {
    const double cosi = -Dot(d, n);
    const double k = 1.0 - eta * eta * (1.0 - cosi * cosi);
    if (k < 0.0) {
        return false;
    }
    out = d * eta + n * (eta * cosi - std::sqrt(k));
    return true;
}

// v limited to [0, 1].
constexpr double Clamp01(double v) {
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

// 0 below edge0, 1 beyond edge1, a smooth S-curve between (edges may be reversed).
constexpr double SmoothStep(double edge0, double edge1, double v) {
    const double t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

// Relative luminance of a linear-light colour.
constexpr double Luminance(const Vec3& c) {
    return 0.2126 * c.x + 0.7152 * c.y + 0.0722 * c.z;
}

} // namespace orvi::marbles
