#include "FilmResponse.h"

#include <algorithm>
#include <cmath>

namespace orvi::marbles {

namespace {
constexpr double kKnee = 0.70;
} // namespace

FilmResponse::FilmResponse(double exposure, double keyGain)
    : exposure_(exposure), keyGain_(keyGain) {}

double FilmResponse::Shoulder(double v) {
    if (v <= kKnee) {
        return v < 0.0 ? 0.0 : v;
    }
    const double room = 1.0 - kKnee;
    return kKnee + room * (1.0 - std::exp(-(v - kKnee) / room));
}

Vec3 FilmResponse::Develop(const Radiance& r) const {
    Vec3 v = r.Total(keyGain_) * exposure_;
    // Light too strong for one channel spills into the others, so hot spots burn to white.
    const double peak = std::max({v.x, v.y, v.z});
    if (peak > 1.0) {
        v += Vec3((peak - 1.0) * 0.35);
    }
    return {Shoulder(v.x), Shoulder(v.y), Shoulder(v.z)};
}

double FilmResponse::Encode(double linear) {
    if (linear <= 0.0031308) {
        return 12.92 * linear;
    }
    return 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

} // namespace orvi::marbles
