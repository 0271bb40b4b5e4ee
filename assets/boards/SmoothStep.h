#pragma once

#include <algorithm>

namespace orvi::boards {

// 0 up to a, 1 from b on, and an S-shaped rise between, level at both ends; b may lie below a
// for a fall.
inline double SmoothStep(double a, double b, double v) {
    const double t = std::clamp((v - a) / (b - a), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

} // namespace orvi::boards
