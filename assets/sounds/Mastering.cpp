#include "Mastering.h"

#include "Biquad.h"
#include "LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvi::audio {

namespace {
constexpr double kRumbleCut = 25.0;
constexpr double kButterworthQ = 0.7071;
constexpr double kLimiterAttackSeconds = 0.002;
constexpr double kLimiterReleaseSeconds = 0.08;
constexpr int kLoudnessPasses = 3;
constexpr double kTurnReachSeconds = 0.025; // how far either way the loop's start may move

double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
} // namespace

void Mastering::RemoveRumble(StereoBuffer& buffer) {
    Biquad left(FilterKind::HighPass, kRumbleCut, kButterworthQ);
    Biquad right = left;
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        buffer.Set(i, left.Process(buffer.Left(i)), right.Process(buffer.Right(i)));
    }
}

void Mastering::Limit(StereoBuffer& buffer, double ceiling) {
    const std::size_t n = buffer.Frames();
    std::vector<double> gain(n, 1.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double level = std::max(std::abs(buffer.Left(i)), std::abs(buffer.Right(i)));
        if (level > ceiling) {
            gain[i] = ceiling / level;
        }
    }
    // Both passes only lower the gain, so no sample can end above the ceiling: the backward
    // pass lets the gain sink ahead of a peak, the forward pass lets it recover slowly after.
    const double attack = 1.0 / (kLimiterAttackSeconds * StereoBuffer::kSampleRate);
    const double release = 1.0 / (kLimiterReleaseSeconds * StereoBuffer::kSampleRate);
    for (std::size_t i = n; i-- > 1;) {
        gain[i - 1] = std::min(gain[i - 1], gain[i] + (1.0 - gain[i]) * attack);
    }
    for (std::size_t i = 1; i < n; ++i) {
        gain[i] = std::min(gain[i], gain[i - 1] + (1.0 - gain[i - 1]) * release);
    }
    for (std::size_t i = 0; i < n; ++i) {
        buffer.Set(i, buffer.Left(i) * gain[i], buffer.Right(i) * gain[i]);
    }
}

void Mastering::FinishEffect(StereoBuffer& buffer, double fadeInSeconds, double fadeOutSeconds,
                             double loudness) {
    RemoveRumble(buffer);
    buffer.FadeIn(StereoBuffer::FramesOf(fadeInSeconds));
    buffer.FadeOut(StereoBuffer::FramesOf(fadeOutSeconds));
    const double ceiling = DbToGain(kCeilingDb);
    // Limiting lowers the loudness a little; a few rounds settle it near the target.
    for (int pass = 0; pass < kLoudnessPasses; ++pass) {
        buffer.Scale(DbToGain(loudness - LoudnessMeter::MaxShortTerm(buffer)));
        Limit(buffer, ceiling);
    }
}

void Mastering::FinishLoop(StereoBuffer& buffer) {
    double gain = DbToGain(kMusicLoudness - LoudnessMeter::MaxShortTerm(buffer));
    const double ceiling = DbToGain(kCeilingDb);
    const double peak = buffer.Peak() * gain;
    if (peak > ceiling) {
        gain *= ceiling / peak;
    }
    buffer.Scale(gain);
    buffer.Rotate(QuietestTurn(buffer, StereoBuffer::FramesOf(kTurnReachSeconds)));
}

std::size_t Mastering::QuietestTurn(const StereoBuffer& buffer, std::size_t reach) {
    const std::size_t n = buffer.Frames();
    if (n < 2 * reach + 2) {
        return 0;
    }
    // A turn at frame k makes k the first frame and k - 1 the last: both should be near zero.
    const auto level = [&](std::size_t k) {
        return std::max(std::abs(buffer.Left(k)), std::abs(buffer.Right(k)));
    };
    std::size_t best = 0;
    double bestLevel = std::max(level(0), level(n - 1));
    for (std::size_t d = 1; d <= reach; ++d) {
        for (std::size_t k : {d, n - d}) {
            const double l = std::max(level(k), level(k - 1));
            if (l < bestLevel) {
                bestLevel = l;
                best = k;
            }
        }
    }
    return best;
}

} // namespace orvi::audio
