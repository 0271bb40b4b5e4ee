/*
 * Builds a whole WAV file in memory, then writes it to disk in one go. Encode lays down a 44-byte
 * header through the little-endian Put helpers and passes each frame's samples through Quantise.
 * One dither generator with a fixed seed serves both channels, so equal buffers give equal bytes.
 * An empty buffer yields the header alone.
 */
#include "WavWriter.h"

#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace orvi::audio {

namespace {
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 2;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
constexpr std::uint32_t kFormatChunkSize = 16;
constexpr std::uint32_t kHeaderAfterRiffSize = 36; // "WAVE", the format chunk, the data header
constexpr double kFullScale = 32767.0;
constexpr double kDitherLsb = 0.5; // triangular dither of +-1 LSB in total
constexpr std::uint64_t kDitherSeed = 0x0D17E5;

// Low byte first, as RIFF requires: 0x1234 goes out as 34 12.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    PutU16(out, static_cast<std::uint16_t>(v >> 16));
}

void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

std::int16_t Quantise(double sample, Rng& dither) {
    // Two draws, two statements: the operands of one expression are taken in an order each
    // compiler picks, and every build must write the same sounds.
    const double first = dither.Uniform();
    const double second = dither.Uniform();
    const double noise = (first - second) * kDitherLsb * 2.0;
    const double scaled = std::round(sample * kFullScale + noise);
    // Clamping has to come before the cast, since dither can push a full-scale sample out of
    // range: 32767 + 0.8 rounds to 32768 and is cut back to 32767.
    return static_cast<std::int16_t>(std::clamp(scaled, -kFullScale - 1.0, kFullScale));
}
} // namespace

std::vector<std::uint8_t> WavWriter::Encode(const StereoBuffer& buffer) {
    const auto dataSize = static_cast<std::uint32_t>(buffer.Frames() * kBlockAlign);
    std::vector<std::uint8_t> out;
    // The extra 8 bytes are the RIFF tag and its size field, which that size does not count.
    out.reserve(kHeaderAfterRiffSize + 8 + dataSize);
    PutTag(out, "RIFF");
    PutU32(out, kHeaderAfterRiffSize + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, kFormatChunkSize);
    PutU16(out, kPcmFormat);
    PutU16(out, kChannels);
    PutU32(out, StereoBuffer::kSampleRate);
    PutU32(out, StereoBuffer::kSampleRate * kBlockAlign);
    PutU16(out, kBlockAlign);
    PutU16(out, kBitsPerSample);
    PutTag(out, "data");
    PutU32(out, dataSize);
    Rng dither(kDitherSeed);
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        // The cast keeps the bit pattern, so -1 is stored as FF FF. Left precedes right in each
        // frame.
        PutU16(out, static_cast<std::uint16_t>(Quantise(buffer.Left(i), dither)));
        PutU16(out, static_cast<std::uint16_t>(Quantise(buffer.Right(i), dither)));
    }
    return out;
}

bool WavWriter::Save(const std::string& path, const StereoBuffer& buffer) {
    const std::vector<std::uint8_t> bytes = Encode(buffer);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // A stream that failed to open ignores this write and stays failed, so Save returns false.
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace orvi::audio
