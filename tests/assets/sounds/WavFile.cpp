/*
 * Turns the bytes of a WAV file into header fields and 16-bit samples that tests can check and
 * measure. Load reads the whole file through Bytes and hands it to Parse, which walks the chunks
 * and gives a result only when both a format and a data chunk were found. At and ToBuffer then
 * read the samples as interleaved stereo.
 */
#include "WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace orvi::test {

using namespace orvi::audio;

namespace {
constexpr double kFullScale = 32768.0;
constexpr std::size_t kRiffHeader = 12;
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kFormatSize = 16;

// Little-endian, low byte first: 0x34 0x12 gives 0x1234. The caller must make sure that both bytes
// exist.
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(U16(b, at)) |
           (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}
bool Tag(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}
} // namespace

std::vector<std::uint8_t> WavFile::Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

std::optional<WavFile> WavFile::Load(const std::string& path) {
    return Parse(Bytes(path));
}

std::optional<WavFile> WavFile::Parse(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < kRiffHeader || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        return std::nullopt;
    }
    WavFile wav;
    wav.fileSize = static_cast<std::uint32_t>(bytes.size());
    wav.riffSize = U32(bytes, 4);
    bool haveFormat = false;
    bool haveData = false;
    for (std::size_t at = kRiffHeader; at + kChunkHeader <= bytes.size();) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + kChunkHeader;
        // A chunk that claims more bytes than the file holds refuses the whole file.
        if (body + size > bytes.size()) {
            return std::nullopt;
        }
        if (Tag(bytes, at, "fmt ") && size >= kFormatSize) {
            wav.format = U16(bytes, body);
            wav.channels = U16(bytes, body + 2);
            wav.sampleRate = U32(bytes, body + 4);
            wav.byteRate = U32(bytes, body + 8);
            wav.blockAlign = U16(bytes, body + 12);
            wav.bitsPerSample = U16(bytes, body + 14);
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            wav.dataSize = size;
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i) {
                wav.samples[i] = static_cast<std::int16_t>(U16(bytes, body + 2 * i));
            }
            haveData = true;
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: 5 bytes at
        // offset 20 lead on to 26.
        at = body + size + (size & 1U);
    }
    if (!haveFormat || !haveData) {
        return std::nullopt;
    }
    return wav;
}

// Maps -32768 to -1.0 and 32767 to just under 1.0. The frame must be below Frames(), as the index
// is not checked.
double WavFile::At(std::size_t frame, int channel) const {
    return samples[2 * frame + static_cast<std::size_t>(channel)] / kFullScale;
}

StereoBuffer WavFile::ToBuffer() const {
    StereoBuffer buffer(Frames());
    for (std::size_t i = 0; i < Frames(); ++i) {
        buffer.Set(i, At(i, 0), At(i, 1));
    }
    return buffer;
}

} // namespace orvi::test
