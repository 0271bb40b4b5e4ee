#pragma once

#include "Vec3.h"

namespace orvi::marbles {

// Linear light split in two: what the key light contributes and everything else. Keeping the
// two apart through the whole trace lets one trace give both the normal and the hovered
// rendition, which differ only in how strong the key is.
struct Radiance {
    Vec3 fill;
    Vec3 key;

    constexpr Radiance operator+(const Radiance& o) const { return {fill + o.fill, key + o.key}; }
    constexpr Radiance operator*(double s) const { return {fill * s, key * s}; }
    // Filtered by a colour, as light passing through tinted glass.
    constexpr Radiance operator*(const Vec3& c) const { return {fill * c, key * c}; }
    constexpr Radiance& operator+=(const Radiance& o) {
        fill += o.fill;
        key += o.key;
        return *this;
    }
    // The light as seen with the key scaled by keyGain.
    constexpr Vec3 Total(double keyGain) const { return fill + key * keyGain; }
};

} // namespace orvi::marbles
