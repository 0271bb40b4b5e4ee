/*
 * Finds the playable samples in a WAV file without copying them. Parse checks the RIFF header,
 * then walks the chunks: a format chunk is turned into an audio format, and the first data chunk
 * after it ends the search. The resulting clip holds the file's bytes plus the offset and length
 * of its whole frames.
 */
#include "WaveClip.h"

#include <cstdint>
#include <utility>

namespace orvi {

namespace {

constexpr qsizetype kRiffHeaderSize = 12;
constexpr qsizetype kChunkHeaderSize = 8;
constexpr qsizetype kFormatMinSize = 16;
constexpr qsizetype kExtensibleFormatMinSize = 40;
constexpr qsizetype kSubFormatOffset = 24;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 2;

// Builds a little-endian number from its last byte down: 0x34 0x12 gives 0x12, then 0x1234. Bounds
// are not checked here, so callers make sure that `size` bytes exist at `at`.
std::uint32_t ReadLe(QByteArrayView bytes, qsizetype at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

std::uint16_t Read16(QByteArrayView bytes, qsizetype at) {
    return static_cast<std::uint16_t>(ReadLe(bytes, at, 2));
}

std::uint32_t Read32(QByteArrayView bytes, qsizetype at) {
    return ReadLe(bytes, at, 4);
}

// The sample format a "fmt " chunk describes, when the device can take it as it is.
std::optional<QAudioFormat> ReadFormat(QByteArrayView chunk) {
    if (chunk.size() < kFormatMinSize) {
        return std::nullopt;
    }
    std::uint16_t tag = Read16(chunk, 0);
    if (tag == kFormatExtensible && chunk.size() >= kExtensibleFormatMinSize) {
        // The first two bytes of the sub-format identifier carry the plain format tag.
        tag = Read16(chunk, kSubFormatOffset);
    }
    const int channels = Read16(chunk, 2);
    const std::uint32_t rate = Read32(chunk, 4);
    const int bits = Read16(chunk, 14);
    if (tag != kFormatPcm || channels < 1 || channels > kMaxChannels || rate == 0 ||
        (bits != 8 && bits != 16)) {
        return std::nullopt;
    }
    QAudioFormat format;
    format.setSampleRate(static_cast<int>(rate));
    format.setChannelCount(channels);
    // WAV stores 8-bit samples unsigned and 16-bit samples signed.
    format.setSampleFormat(bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return format;
}

} // namespace

WaveClip::WaveClip(QByteArray file, qsizetype offset, qsizetype length, const QAudioFormat& format)
    : file_(std::move(file)), offset_(offset), length_(length), format_(format) {}

std::optional<WaveClip> WaveClip::Parse(const QByteArray& file) {
    const QByteArrayView bytes(file);
    if (bytes.size() < kRiffHeaderSize || !bytes.startsWith("RIFF") ||
        bytes.sliced(8, 4) != QByteArrayView("WAVE")) {
        return std::nullopt;
    }
    std::optional<QAudioFormat> format;
    qsizetype at = kRiffHeaderSize;
    // The padding step can put `at` one past the end; the signed difference is then negative and
    // the loop stops.
    while (bytes.size() - at >= kChunkHeaderSize) {
        const QByteArrayView id = bytes.sliced(at, 4);
        const qsizetype body = at + kChunkHeaderSize;
        // A chunk cut short by the end of the file keeps what is there.
        const qsizetype size = qMin<qsizetype>(Read32(bytes, at + 4), bytes.size() - body);
        if (id == QByteArrayView("fmt ")) {
            // An unsupported format chunk also clears an earlier format, and data chunks are
            // skipped while there is none.
            format = ReadFormat(bytes.sliced(body, size));
        } else if (id == QByteArrayView("data") && format) {
            const qsizetype frameBytes = format->bytesPerFrame();
            // Drops a trailing partial frame: 16-bit stereo has 4-byte frames, so 10 bytes of data
            // keep 8.
            const qsizetype length = size - size % frameBytes;
            if (length == 0) {
                return std::nullopt;
            }
            return WaveClip(file, body, length, *format);
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace orvi
