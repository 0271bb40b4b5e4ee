/*
 * Scales a picture by picking one source pixel per destination pixel and blends each pick over a
 * single background colour, giving an opaque result.
 */
#include "Thumbnail.h"

#include <algorithm>

namespace orvi::marbles {

namespace {

uint32_t Channel(uint32_t p, int shift) {
    return (p >> shift) & 0xFF;
}

// Premultiplied source over an opaque destination.
uint32_t Blend(uint32_t src, uint32_t dst) {
    const uint32_t a = src >> 24;
    uint32_t out = 0xFF000000;
    for (int shift = 0; shift <= 16; shift += 8) {
        // Adding 127 rounds the division to the nearest value. The cap below stops a source colour
        // larger than its alpha from spilling into the next channel.
        const uint32_t v = Channel(src, shift) + (Channel(dst, shift) * (255 - a) + 127) / 255;
        out |= std::min<uint32_t>(v, 255) << shift;
    }
    return out;
}

} // namespace

int Thumbnail::Nearest(int d, int source, int destination) {
    // Samples at the destination pixel's centre: from 4 to 2 pixels, d = 0 gives 4 / 4 = 1 and d =
    // 1 gives 12 / 4 = 3.
    const long long s = (2LL * d + 1) * source / (2LL * destination);
    return static_cast<int>(std::min<long long>(s, source - 1));
}

assets::BitmapFile Thumbnail::Over(const assets::BitmapFile& picture, int width, int height,
                                   uint32_t background) {
    assets::BitmapFile out = assets::BitmapFile::Cleared(width, height, 32);
    for (int y = 0; y < height; ++y) {
        const int sy = Nearest(y, picture.height, height);
        for (int x = 0; x < width; ++x) {
            const int sx = Nearest(x, picture.width, width);
            out.pixels[static_cast<size_t>(y) * width + x] = Blend(picture.At(sx, sy), background);
        }
    }
    return out;
}

} // namespace orvi::marbles
