/*
 * Turns clips into a continuous run of sample bytes and softens the cut when one clip is stopped
 * or replaced. Start and Clear first render the samples the old clip had yet to give into a
 * separate fading tail. Read then lays down the current clip, fills the rest with silence and adds
 * the tail on top, so a new clip begins at full strength while the old one dies away beneath it.
 * Samples are taken as unsigned 8-bit or otherwise as signed 16-bit.
 */
#include "ClipFeed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace orvi {

namespace {

// Unsigned 8-bit samples are silent at mid-scale, signed ones at zero.
constexpr char kUnsignedSilence = static_cast<char>(0x80);
constexpr int kUnsignedMiddle = 0x80;

bool IsUnsigned(const QAudioFormat& format) {
    return format.sampleFormat() == QAudioFormat::UInt8;
}

// A sample as a signed value around silence.
int SampleAt(const char* bytes, const QAudioFormat& format) {
    if (IsUnsigned(format)) {
        return static_cast<int>(static_cast<unsigned char>(*bytes)) - kUnsignedMiddle;
    }
    std::int16_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Writes a signed value around silence, held to the format's range.
void PutSample(char* bytes, int value, const QAudioFormat& format) {
    if (IsUnsigned(format)) {
        const int clamped = std::clamp(value, -kUnsignedMiddle, kUnsignedMiddle - 1);
        *bytes = static_cast<char>(static_cast<unsigned char>(clamped + kUnsignedMiddle));
        return;
    }
    const auto clamped = static_cast<std::int16_t>(std::clamp<int>(value, INT16_MIN, INT16_MAX));
    std::memcpy(bytes, &clamped, sizeof clamped);
}

} // namespace

qsizetype ClipFeed::FadeFrames(const QAudioFormat& format) {
    return std::max<qsizetype>(1, static_cast<qsizetype>(format.sampleRate()) * kFadeMicroseconds /
                                      1'000'000);
}

void ClipFeed::Start(const WaveClip& clip, bool loop) {
    // Must run before clip_ and position_ change, because the tail is rendered from them.
    FadeOutCurrent();
    if (fadeFormat_ != clip.Format()) {
        // The device is opened anew for another format; nothing carries over.
        fade_.clear();
        fadeRead_ = 0;
    }
    clip_ = clip;
    loop_ = loop;
    position_ = 0;
    frameBytes_ = clip.Format().bytesPerFrame();
    silence_ = IsUnsigned(clip.Format()) ? kUnsignedSilence : 0;
}

void ClipFeed::Clear() {
    FadeOutCurrent();
    clip_.reset();
}

qint64 ClipFeed::Read(char* data, qint64 size) {
    // Whole frames only, so that a clip change or a loop never splits a frame.
    const qint64 wanted = size - size % frameBytes_;
    qint64 done = 0;
    // Each pass stops at the clip's end, so a short looping clip is copied several times, while a
    // finished one resets clip_ and ends the loop.
    while (done < wanted && clip_) {
        done += CopyClip(data + done, wanted - done);
    }
    // Silence has to be in place before the mixing, which adds to the bytes already there and may
    // outlast the clip.
    std::memset(data + done, silence_, static_cast<size_t>(wanted - done));
    MixFade(data, wanted);
    return wanted;
}

qint64 ClipFeed::CopyClip(char* data, qint64 size) {
    const QByteArrayView samples = clip_->Samples();
    const qint64 count = qMin<qint64>(size, samples.size() - position_);
    std::memcpy(data, samples.data() + position_, static_cast<size_t>(count));
    position_ += count;
    if (position_ == samples.size()) {
        position_ = 0;
        // A clip that ran to its end is dropped here, so a later Start or Clear has nothing to
        // fade.
        if (!loop_) {
            clip_.reset();
        }
    }
    return count;
}

int ClipFeed::ClipSampleAhead(qsizetype sampleIndex) const {
    const QAudioFormat& format = clip_->Format();
    const QByteArrayView samples = clip_->Samples();
    // position_ counts bytes, whereas sampleIndex counts single samples with the channels
    // interleaved.
    qsizetype at = position_ + sampleIndex * format.bytesPerSample();
    if (at >= samples.size()) {
        if (!loop_) {
            return 0;
        }
        // A remainder rather than one subtraction, since the fade may be longer than the whole
        // loop.
        at %= samples.size();
    }
    return SampleAt(samples.data() + at, format);
}

// The samples the current clip would have given next, lowered along a half cosine to silence,
// join whatever is still fading; the clip itself then gives nothing more.
void ClipFeed::FadeOutCurrent() {
    if (!clip_) {
        return;
    }
    const QAudioFormat format = clip_->Format();
    const qsizetype frames = FadeFrames(format);
    const int channels = format.channelCount();
    std::vector<int> next(static_cast<std::size_t>(frames * channels), 0);
    if (fadeFormat_ == format) {
        // Only the unplayed part of the older tail is carried over, moved to the front so that it
        // lines up with the new one.
        const std::size_t left = std::min(next.size(), fade_.size() - fadeRead_);
        std::copy_n(fade_.begin() + static_cast<std::ptrdiff_t>(fadeRead_), left, next.begin());
    }
    for (qsizetype f = 0; f < frames; ++f) {
        // The gain stays strictly between 1 and 0: three frames get about 0.85, 0.5 and 0.15.
        const double gain = 0.5 + 0.5 * std::cos(std::numbers::pi * static_cast<double>(f + 1) /
                                                 static_cast<double>(frames + 1));
        for (int c = 0; c < channels; ++c) {
            const qsizetype i = f * channels + c;
            next[static_cast<std::size_t>(i)] +=
                static_cast<int>(std::lround(gain * ClipSampleAhead(i)));
        }
    }
    fade_ = std::move(next);
    fadeRead_ = 0;
    fadeFormat_ = format;
}

void ClipFeed::MixFade(char* data, qint64 size) {
    if (fadeRead_ >= fade_.size()) {
        return;
    }
    const int sampleBytes = fadeFormat_.bytesPerSample();
    const std::size_t count =
        std::min(static_cast<std::size_t>(size / sampleBytes), fade_.size() - fadeRead_);
    for (std::size_t i = 0; i < count; ++i) {
        char* sample = data + i * static_cast<std::size_t>(sampleBytes);
        // Tails are summed as plain ints and limited only here: in 16 bits, 30000 plus 10000 is
        // written as 32767.
        PutSample(sample, SampleAt(sample, fadeFormat_) + fade_[fadeRead_ + i], fadeFormat_);
    }
    fadeRead_ += count;
    if (fadeRead_ == fade_.size()) {
        fade_.clear();
        fadeRead_ = 0;
    }
}

} // namespace orvi
