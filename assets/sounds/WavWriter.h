#pragma once

#include "StereoBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvi::audio {

// Turns a buffer into the bytes of a RIFF/WAVE file: PCM, 2 channels, 44 100 Hz, 16 bits.
class WavWriter {
public:
    // The complete file; samples are dithered (fixed seed) and clipped to 16 bits.
    static std::vector<std::uint8_t> Encode(const StereoBuffer& buffer);
    // Writes the file; false when it cannot be written.
    static bool Save(const std::string& path, const StereoBuffer& buffer);
};

} // namespace orvi::audio
