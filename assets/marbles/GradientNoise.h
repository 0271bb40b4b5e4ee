#pragma once

#include "Vec3.h"

#include <array>
#include <cstdint>

namespace orvi::marbles {

// Smooth three-dimensional gradient noise, the raw material of the glass's streaks and the
// stone's grain. Each seed gives its own field.
class GradientNoise {
public:
    explicit GradientNoise(uint64_t seed);

    // Noise value in about [-1, 1], smooth and with period 256 along each axis.
    double At(const Vec3& p) const;
    // Sum of octaves of noise, each twice as fine and half as strong; about [-1, 1].
    double Fractal(const Vec3& p, int octaves) const;

private:
    static constexpr int kSize = 256;
    double Gradient(int hash, double x, double y, double z) const;

    std::array<uint8_t, 2 * kSize> perm_{};
};

} // namespace orvi::marbles
