#pragma once

#include <cstdint>

namespace orvi::marbles {

// How a picture looks to other eyes, used to check that the marbles can be told apart by
// every player.
class ColourVision {
public:
    // The colour a viewer with deuteranopia (no green cones) sees instead of an sRGB pixel
    // 0xAARRGGBB; alpha is kept. Works on opaque pixels.
    static uint32_t Deuteranope(uint32_t argb);
    // Relative luminance (0..1) of an opaque sRGB pixel.
    static double Luminance(uint32_t argb);
    // The grey of the same luminance, as an opaque sRGB pixel.
    static uint32_t Grey(uint32_t argb);
};

} // namespace orvi::marbles
