#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace orvi {

// The samples of one RIFF/WAVE file with uncompressed PCM, ready to hand to the sound device.
// The clip shares the file's bytes instead of copying them, so a clip over an embedded
// resource costs no memory until it is played.
class WaveClip {
public:
    // Reads a file with 8- or 16-bit PCM in one or two channels; nothing when the bytes are
    // not such a file or hold no whole frame.
    static std::optional<WaveClip> Parse(const QByteArray& file);

    // Sample rate, channels and sample type of the samples.
    const QAudioFormat& Format() const { return format_; }
    // The samples, interleaved, a whole number of frames.
    QByteArrayView Samples() const { return QByteArrayView(file_).sliced(offset_, length_); }

private:
    WaveClip(QByteArray file, qsizetype offset, qsizetype length, const QAudioFormat& format);

    QByteArray file_;
    qsizetype offset_ = 0;
    qsizetype length_ = 0;
    QAudioFormat format_;
};

} // namespace orvi
