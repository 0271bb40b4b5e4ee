#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvi::boards {

// Writes pictures of two colours as GIF files.
class GifWriter {
public:
    using Palette = std::array<uint32_t, 2>; // 0xRRGGBB for index 0 and index 1

    // Writes width x height indices (0 or 1, rows top first) with the two colours; false when the
    // file cannot be written.
    static bool WriteTwoColour(const std::string& path, int width, int height,
                               const std::vector<uint8_t>& indices, const Palette& palette);
};

} // namespace orvi::boards
