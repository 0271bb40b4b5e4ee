/*
 * Holds a stereo sound as two equally long runs of float samples and offers the operations the
 * recipes build on: placing, mixing, fading, rotating and measuring. Times in seconds become
 * frames through FramesOf. Gains and inputs arrive as doubles and are narrowed to float on
 * writing. Nothing here clips, so mixing may push samples beyond 1 until Scale brings them down.
 */
#include "StereoBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvi::audio {

// Maps -1..1 to a quarter circle, so the squares of the two gains add up to 1 and a sound keeps
// its power wherever it is placed. Position -1 gives 1 and 0, position 0 gives 0.7071 each. Values
// outside the range are held at the nearer end.
Pan::Pan(double position)
    : left(std::cos((std::clamp(position, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0)),
      right(std::sin((std::clamp(position, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0)) {}

StereoBuffer::StereoBuffer(std::size_t frames) : leftSamples(frames), rightSamples(frames) {}

StereoBuffer StereoBuffer::OfSeconds(double seconds) {
    return StereoBuffer(FramesOf(seconds));
}

// Rounds to the nearest frame, and a negative time counts as zero rather than wrapping to a huge
// unsigned number.
std::size_t StereoBuffer::FramesOf(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * kSampleRate));
}

double StereoBuffer::Seconds() const {
    return static_cast<double>(Frames()) / kSampleRate;
}

// Unlike Add, this does not check the frame: it must be below Frames().
void StereoBuffer::Set(std::size_t frame, double left, double right) {
    leftSamples[frame] = static_cast<float>(left);
    rightSamples[frame] = static_cast<float>(right);
}

void StereoBuffer::Add(std::size_t frame, double left, double right) {
    // Frames past the end are dropped, so a recipe may let a note ring beyond the buffer.
    if (frame >= Frames()) {
        return;
    }
    leftSamples[frame] += static_cast<float>(left);
    rightSamples[frame] += static_cast<float>(right);
}

void StereoBuffer::Mix(const StereoBuffer& source, std::size_t offset, double gain) {
    // Also keeps the unsigned subtraction below from wrapping. With 100 frames, an offset of 90
    // and a source of 30, ten frames are mixed.
    if (offset >= Frames()) {
        return;
    }
    const std::size_t count = std::min(source.Frames(), Frames() - offset);
    const auto g = static_cast<float>(gain);
    for (std::size_t i = 0; i < count; ++i) {
        leftSamples[offset + i] += g * source.leftSamples[i];
        rightSamples[offset + i] += g * source.rightSamples[i];
    }
}

// What runs past the end goes on at the start, as a loop needs. With 100 frames, an offset of 90
// and a source of 30, ten frames land at the end and twenty at the start; a source longer than the
// buffer goes round more than once.
void StereoBuffer::MixWrapped(const StereoBuffer& source, std::size_t offset, double gain) {
    const std::size_t length = Frames();
    if (length == 0) {
        return;
    }
    const auto g = static_cast<float>(gain);
    std::size_t at = offset % length;
    for (std::size_t i = 0; i < source.Frames(); ++i) {
        leftSamples[at] += g * source.leftSamples[i];
        rightSamples[at] += g * source.rightSamples[i];
        if (++at == length) {
            at = 0;
        }
    }
}

void StereoBuffer::Scale(double gain) {
    const auto g = static_cast<float>(gain);
    for (std::size_t i = 0; i < Frames(); ++i) {
        leftSamples[i] *= g;
        rightSamples[i] *= g;
    }
}

void StereoBuffer::FadeIn(std::size_t frames) {
    const std::size_t count = std::min(frames, Frames());
    for (std::size_t i = 0; i < count; ++i) {
        // Starts at exactly zero and stops one step short of full gain, which the next frame has.
        // Four frames get 0, 0.146, 0.5 and 0.854; FadeOut mirrors this.
        const double x = static_cast<double>(i) / static_cast<double>(count);
        const auto g = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
        leftSamples[i] *= g;
        rightSamples[i] *= g;
    }
}

void StereoBuffer::FadeOut(std::size_t frames) {
    const std::size_t count = std::min(frames, Frames());
    const std::size_t start = Frames() - count;
    for (std::size_t i = 0; i < count; ++i) {
        // Reaches exactly zero on the last frame.
        const double x = static_cast<double>(i + 1) / static_cast<double>(count);
        const auto g = static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * x));
        leftSamples[start + i] *= g;
        rightSamples[start + i] *= g;
    }
}

// Frame number first becomes frame 0, and what came before it moves to the end. The length stays
// the same, and a value beyond it wraps round.
void StereoBuffer::Rotate(std::size_t first) {
    if (Frames() == 0) {
        return;
    }
    const auto shift = static_cast<std::ptrdiff_t>(first % Frames());
    std::rotate(leftSamples.begin(), leftSamples.begin() + shift, leftSamples.end());
    std::rotate(rightSamples.begin(), rightSamples.begin() + shift, rightSamples.end());
}

// Shortening cuts off the end; lengthening appends silence.
void StereoBuffer::Resize(std::size_t frames) {
    leftSamples.resize(frames, 0.0F);
    rightSamples.resize(frames, 0.0F);
}

// The largest absolute sample of either side, or 0 for an empty buffer.
double StereoBuffer::Peak() const {
    float peak = 0.0F;
    for (std::size_t i = 0; i < Frames(); ++i) {
        peak = std::max({peak, std::abs(leftSamples[i]), std::abs(rightSamples[i])});
    }
    return peak;
}

} // namespace orvi::audio
