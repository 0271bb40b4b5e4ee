/*
 * Turns a filter kind, frequency, Q and gain into five coefficients and runs samples through them
 * one by one. Design replaces only the coefficients, while Process carries the signal's past in z1
 * and z2, so a sweep can call Design between two Process calls. An instance holds the memory of
 * one signal, so left and right channels need a filter each.
 */
#include "Biquad.h"

#include "StereoBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvi::audio {

namespace {
constexpr double kMinFrequency = 5.0;
constexpr double kMaxFrequencyRatio = 0.45; // of the sample rate, below the Nyquist limit
constexpr double kMinQ = 0.05;
constexpr double kDenormalFloor = 1e-25;
} // namespace

Biquad::Biquad(FilterKind kind, double frequency, double q, double gainDb) {
    Design(kind, frequency, q, gainDb);
}

Biquad Biquad::FromCoefficients(double b0, double b1, double b2, double a1, double a2) {
    Biquad filter;
    filter.b0 = b0;
    filter.b1 = b1;
    filter.b2 = b2;
    filter.a1 = a1;
    filter.a2 = a2;
    return filter;
}

void Biquad::Design(FilterKind kind, double frequency, double q, double gainDb) {
    const double rate = StereoBuffer::kSampleRate;
    // Both ends of the range keep w0 strictly between 0 and pi. At either limit the sine, and with
    // it alpha, would be zero and the filter would lose its damping.
    const double f = std::clamp(frequency, kMinFrequency, kMaxFrequencyRatio * rate);
    const double w0 = 2.0 * std::numbers::pi * f / rate;
    const double cosw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * std::max(q, kMinQ));
    // This is the square root of the linear gain. At 12 dB it is about 2, and a Peak filter
    // multiplies by it on top and divides by it below, so the centre rises by about 4.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double shelf = 2.0 * std::sqrt(a) * alpha;
    double n0 = 1.0, n1 = 0.0, n2 = 0.0, d0 = 1.0, d1 = 0.0, d2 = 0.0;
    switch (kind) {
    case FilterKind::LowPass:
        n0 = (1.0 - cosw) / 2.0, n1 = 1.0 - cosw, n2 = n0;
        d0 = 1.0 + alpha, d1 = -2.0 * cosw, d2 = 1.0 - alpha;
        break;
    case FilterKind::HighPass:
        n0 = (1.0 + cosw) / 2.0, n1 = -(1.0 + cosw), n2 = n0;
        d0 = 1.0 + alpha, d1 = -2.0 * cosw, d2 = 1.0 - alpha;
        break;
    case FilterKind::BandPass:
        n0 = alpha, n1 = 0.0, n2 = -alpha;
        d0 = 1.0 + alpha, d1 = -2.0 * cosw, d2 = 1.0 - alpha;
        break;
    case FilterKind::Peak:
        n0 = 1.0 + alpha * a, n1 = -2.0 * cosw, n2 = 1.0 - alpha * a;
        d0 = 1.0 + alpha / a, d1 = -2.0 * cosw, d2 = 1.0 - alpha / a;
        break;
    case FilterKind::LowShelf:
        n0 = a * ((a + 1.0) - (a - 1.0) * cosw + shelf);
        n1 = 2.0 * a * ((a - 1.0) - (a + 1.0) * cosw);
        n2 = a * ((a + 1.0) - (a - 1.0) * cosw - shelf);
        d0 = (a + 1.0) + (a - 1.0) * cosw + shelf;
        d1 = -2.0 * ((a - 1.0) + (a + 1.0) * cosw);
        d2 = (a + 1.0) + (a - 1.0) * cosw - shelf;
        break;
    case FilterKind::HighShelf:
        n0 = a * ((a + 1.0) + (a - 1.0) * cosw + shelf);
        n1 = -2.0 * a * ((a - 1.0) + (a + 1.0) * cosw);
        n2 = a * ((a + 1.0) + (a - 1.0) * cosw - shelf);
        d0 = (a + 1.0) - (a - 1.0) * cosw + shelf;
        d1 = 2.0 * ((a - 1.0) - (a + 1.0) * cosw);
        d2 = (a + 1.0) - (a - 1.0) * cosw - shelf;
        break;
    }
    // Dividing through by d0 makes the leading denominator coefficient 1, so Process needs no
    // division.
    b0 = n0 / d0;
    b1 = n1 / d0;
    b2 = n2 / d0;
    a1 = d1 / d0;
    a2 = d2 / d0;
}

double Biquad::Process(double x) {
    const double y = b0 * x + z1;
    // z1 takes the old z2, so it has to be updated before z2 is overwritten.
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    // Decayed memory would otherwise sink into denormal numbers, which are very slow.
    if (std::abs(z1) < kDenormalFloor && std::abs(z2) < kDenormalFloor) {
        z1 = 0.0;
        z2 = 0.0;
    }
    return y;
}

void Biquad::Reset() {
    z1 = 0.0;
    z2 = 0.0;
}

} // namespace orvi::audio
