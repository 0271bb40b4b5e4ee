#pragma once

#include "StereoBuffer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvi::test {

// A WAV file as read back from disk, every header field kept as written so that the tests can
// check it, and its samples.
struct WavFile {
    std::uint32_t fileSize = 0;
    std::uint32_t riffSize = 0;
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint32_t dataSize = 0;
    std::vector<std::int16_t> samples; // interleaved left, right

    // Reads a file; nothing when it is not a RIFF/WAVE file with a format and a data chunk.
    static std::optional<WavFile> Load(const std::string& path);
    // Parses the bytes of a file.
    static std::optional<WavFile> Parse(const std::vector<std::uint8_t>& bytes);
    // The raw bytes of a file; empty when it cannot be read.
    static std::vector<std::uint8_t> Bytes(const std::string& path);

    // Frames of a two-channel file.
    std::size_t Frames() const { return samples.size() / 2; }
    // Sample of a channel (0 left, 1 right) as a fraction of full scale.
    double At(std::size_t frame, int channel) const;
    // The samples as a buffer, for measuring.
    audio::StereoBuffer ToBuffer() const;
};

} // namespace orvi::test
