/*
 * Turns a stereo buffer into loudness, RMS and peak figures in decibels. The two loudness measures
 * share one path: both channels are K-weighted, squared and summed per frame, averaged over
 * overlapping windows and converted to dB. One then takes the loudest window, the other a mean
 * gated in two passes. The RMS and peak measures read the raw samples without weighting.
 */
#include "LoudnessMeter.h"

#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace orvi::audio {

namespace {
constexpr double kWindowSeconds = 0.4;
constexpr double kHopSeconds = 0.1;
constexpr double kLoudnessOffset = -0.691;
// Stands in for the logarithm of zero, so that silence gives a finite number.
constexpr double kSilenceDb = -200.0;
// Programme loudness leaves out near silence, and then whatever lies 10 LU below the rest.
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = 10.0;
// The K-weighting pre-filter: a presence shelf and a low cut, designed for any sample rate
// from their analogue prototypes.
constexpr double kShelfFrequency = 1681.974450955533;
constexpr double kShelfGainDb = 3.999843853973347;
constexpr double kShelfQ = 0.7071752369554196;
constexpr double kShelfBandExponent = 0.4996667741545416;
constexpr double kLowCutFrequency = 38.13547087602444;
constexpr double kLowCutQ = 0.5003270373238773;

// The tangent warps the corner so that it lands on the right frequency after the bilinear
// transform. The gain is 1 at DC and vh at the top of the band: 4 dB makes vh about 1.585.
Biquad PresenceShelf() {
    const double k = std::tan(std::numbers::pi * kShelfFrequency / StereoBuffer::kSampleRate);
    const double vh = std::pow(10.0, kShelfGainDb / 20.0);
    const double vb = std::pow(vh, kShelfBandExponent);
    const double a0 = 1.0 + k / kShelfQ + k * k;
    return Biquad::FromCoefficients((vh + vb * k / kShelfQ + k * k) / a0, 2.0 * (k * k - vh) / a0,
                                    (vh - vb * k / kShelfQ + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                                    (1.0 - k / kShelfQ + k * k) / a0);
}

// The numerator 1, -2, 1 sums to zero, so a constant offset adds nothing once the filter has
// settled. It is not divided by a0, which leaves the pass band a hair above unity; scaling it
// would shift the loudness readings.
Biquad LowCut() {
    const double k = std::tan(std::numbers::pi * kLowCutFrequency / StereoBuffer::kSampleRate);
    const double a0 = 1.0 + k / kLowCutQ + k * k;
    return Biquad::FromCoefficients(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0,
                                    (1.0 - k / kLowCutQ + k * k) / a0);
}

double ToDb(double power) {
    return power > 0.0 ? 10.0 * std::log10(power) : kSilenceDb;
}

// Squared K-weighted samples of both channels, summed per frame.
std::vector<double> WeightedPower(const StereoBuffer& buffer) {
    // Each channel needs its own filter state; the copies are taken before any sample has run
    // through.
    Biquad shelfL = PresenceShelf();
    Biquad shelfR = shelfL;
    Biquad cutL = LowCut();
    Biquad cutR = cutL;
    std::vector<double> power(buffer.Frames());
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        const double l = cutL.Process(shelfL.Process(buffer.Left(i)));
        const double r = cutR.Process(shelfR.Process(buffer.Right(i)));
        // The channels are added, not averaged, so the same signal on both sides reads 3 dB louder
        // than on one side alone.
        power[i] = l * l + r * r;
    }
    return power;
}

// Mean weighted power of each 400 ms window, a window every 100 ms; a buffer shorter than one
// window is one window.
std::vector<double> WindowPowers(const StereoBuffer& buffer) {
    const std::vector<double> power = WeightedPower(buffer);
    if (power.empty()) {
        return {};
    }
    const std::size_t window = std::min(StereoBuffer::FramesOf(kWindowSeconds), power.size());
    const std::size_t hop = StereoBuffer::FramesOf(kHopSeconds);
    // Prefix sums make each window one subtraction.
    std::vector<double> sums(power.size() + 1, 0.0);
    for (std::size_t i = 0; i < power.size(); ++i) {
        sums[i + 1] = sums[i] + power[i];
    }
    std::vector<double> windows;
    // Only full windows count: 1 s of sound gives seven, starting at 0 to 0.6 s, and a remainder
    // shorter than a hop after the last window is left out.
    for (std::size_t start = 0; start + window <= power.size(); start += hop) {
        windows.push_back((sums[start + window] - sums[start]) / static_cast<double>(window));
    }
    return windows;
}

double Loudness(double power) {
    return kLoudnessOffset + ToDb(power);
}

// Mean power of the windows above a loudness.
double GatedMean(const std::vector<double>& windows, double gate) {
    double sum = 0.0;
    std::size_t count = 0;
    for (const double w : windows) {
        if (Loudness(w) > gate) {
            sum += w;
            ++count;
        }
    }
    // Zero means that no window passed the gate, which Integrated takes as silence.
    return count == 0 ? 0.0 : sum / static_cast<double>(count);
}
} // namespace

double LoudnessMeter::MaxShortTerm(const StereoBuffer& buffer) {
    const std::vector<double> windows = WindowPowers(buffer);
    if (windows.empty()) {
        return kSilenceDb;
    }
    return Loudness(*std::max_element(windows.begin(), windows.end()));
}

double LoudnessMeter::Integrated(const StereoBuffer& buffer) {
    const std::vector<double> windows = WindowPowers(buffer);
    const double ungated = GatedMean(windows, kAbsoluteGate);
    if (ungated <= 0.0) {
        return kSilenceDb;
    }
    // The second gate follows the first mean but never drops below the absolute one: a mean of -20
    // gives -30, while -65 gives -70 and not -75. The loudest window is at least as loud as the
    // mean, so this pass always keeps one.
    return Loudness(GatedMean(windows, std::max(kAbsoluteGate, Loudness(ungated) - kRelativeGate)));
}

double LoudnessMeter::RmsDb(const StereoBuffer& buffer) {
    return WindowRmsDb(buffer, 0, buffer.Frames());
}

double LoudnessMeter::WindowRmsDb(const StereoBuffer& buffer, std::size_t first,
                                  std::size_t count) {
    // A range running past the end is cut to the frames that exist, and one with none left reads
    // as silence.
    const std::size_t end = std::min(first + count, buffer.Frames());
    if (end <= first) {
        return kSilenceDb;
    }
    double sum = 0.0;
    for (std::size_t i = first; i < end; ++i) {
        sum += static_cast<double>(buffer.Left(i)) * buffer.Left(i) +
               static_cast<double>(buffer.Right(i)) * buffer.Right(i);
    }
    // Dividing by two channels as well as the frames makes this an average: a constant 0.5 on both
    // sides gives 0.25, or about -6 dB.
    return ToDb(sum / (2.0 * static_cast<double>(end - first)));
}

double LoudnessMeter::PeakDb(const StereoBuffer& buffer) {
    const double peak = buffer.Peak();
    return peak > 0.0 ? 20.0 * std::log10(peak) : kSilenceDb;
}

} // namespace orvi::audio
