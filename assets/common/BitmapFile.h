#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvi::assets {

// A device-independent bitmap as the game stores it: 24-bit colour, or 32-bit colour with
// premultiplied alpha. Pixels are kept top row first as 0xAARRGGBB; a 24-bit picture has alpha
// 0xFF everywhere.
struct BitmapFile {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;
    std::vector<uint32_t> pixels;

    // A picture of the given size and depth with every pixel 0 (transparent black).
    static BitmapFile Cleared(int width, int height, int bitsPerPixel) {
        BitmapFile b;
        b.width = width;
        b.height = height;
        b.bitsPerPixel = bitsPerPixel;
        b.pixels.assign(static_cast<size_t>(width) * height, 0);
        return b;
    }

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    // Encodes as a bottom-up BMP; 32-bit pictures carry an alpha mask so that viewers see it.
    std::vector<uint8_t> Encode() const;
    // Decodes a BMP written by Encode (24 or 32 bits, bottom-up or top-down); false when the
    // bytes are not such a picture.
    bool Decode(const uint8_t* data, size_t size);

    bool Save(const std::string& path) const;
    bool Load(const std::string& path);
};

} // namespace orvi::assets
