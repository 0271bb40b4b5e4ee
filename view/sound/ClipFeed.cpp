#include "ClipFeed.h"

#include <cstring>

namespace orvi {

namespace {

// Unsigned 8-bit samples are silent at mid-scale, signed ones at zero.
constexpr char kUnsignedSilence = static_cast<char>(0x80);

} // namespace

void ClipFeed::Start(const WaveClip& clip, bool loop) {
    clip_ = clip;
    loop_ = loop;
    position_ = 0;
    frameBytes_ = clip.Format().bytesPerFrame();
    silence_ = clip.Format().sampleFormat() == QAudioFormat::UInt8 ? kUnsignedSilence : 0;
}

void ClipFeed::Clear() {
    clip_.reset();
}

qint64 ClipFeed::Read(char* data, qint64 size) {
    // Whole frames only, so that a clip change or a loop never splits a frame.
    const qint64 wanted = size - size % frameBytes_;
    qint64 done = 0;
    while (done < wanted && clip_) {
        done += CopyClip(data + done, wanted - done);
    }
    std::memset(data + done, silence_, static_cast<size_t>(wanted - done));
    return wanted;
}

qint64 ClipFeed::CopyClip(char* data, qint64 size) {
    const QByteArrayView samples = clip_->Samples();
    const qint64 count = qMin<qint64>(size, samples.size() - position_);
    std::memcpy(data, samples.data() + position_, static_cast<size_t>(count));
    position_ += count;
    if (position_ == samples.size()) {
        position_ = 0;
        if (!loop_) {
            clip_.reset();
        }
    }
    return count;
}

} // namespace orvi
