#pragma once

#include <array>
#include <cstdint>

namespace orvi::marbles {

// How a picture looks to other eyes, used to check that the marbles can be told apart by
// every player.
class ColourVision {
public:
    // One kind of eye: its name and how it sees an opaque sRGB pixel.
    struct Eye {
        const char* name;
        uint32_t (*seen)(uint32_t argb);
    };
    // Full colour vision and each of the three kinds of dichromacy, the eyes every look must
    // stay apart for.
    static constexpr int kEyeCount = 4;
    static const std::array<Eye, kEyeCount>& Eyes();

    // The pixel as a viewer with full colour vision sees it: unchanged.
    static uint32_t Trichromat(uint32_t argb);
    // The colour a viewer with deuteranopia (no green cones) sees instead of an sRGB pixel
    // 0xAARRGGBB; alpha is kept. Works on opaque pixels.
    static uint32_t Deuteranope(uint32_t argb);
    // The same for protanopia (no red cones).
    static uint32_t Protanope(uint32_t argb);
    // The same for tritanopia (no blue cones).
    static uint32_t Tritanope(uint32_t argb);
    // Relative luminance (0..1) of an opaque sRGB pixel.
    static double Luminance(uint32_t argb);
    // The grey of the same luminance, as an opaque sRGB pixel.
    static uint32_t Grey(uint32_t argb);
};

} // namespace orvi::marbles
