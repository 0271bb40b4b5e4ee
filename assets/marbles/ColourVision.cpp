/*
 * Converts single sRGB pixels to what another kind of eye would see, or to brightness alone. Each
 * conversion except the unchanged full-colour one decodes the bytes to linear light, does its
 * weighted sums there and, where a pixel is wanted, encodes the result again. The sums hold only
 * for linear values, so the decoding cannot be skipped. Nothing here keeps changing state, and
 * Eyes offers the conversions as a table to loop over.
 */
#include "ColourVision.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvi::marbles {

namespace {

using Simulation = std::array<std::array<double, 3>, 3>;

// Each missing cone type at full severity, on linear RGB (Machado, Oliveira and Fernandes,
// 2009).
constexpr Simulation kDeutan = {{
    {0.367322, 0.860646, -0.227968},
    {0.280085, 0.672501, 0.047413},
    {-0.011820, 0.042940, 0.968881},
}};
// Rows give the red, green and blue output. In all three tables a row sums to 1 within rounding,
// so greys come out unchanged.
constexpr Simulation kProtan = {{
    {0.152286, 1.052583, -0.204868},
    {0.114503, 0.786281, 0.097216},
    {-0.003882, -0.048116, 1.051998},
}};
constexpr Simulation kTritan = {{
    {1.255528, -0.076749, -0.178779},
    {-0.078411, 0.930809, 0.147602},
    {0.004733, 0.691367, 0.303900},
}};
constexpr double kMax = 255.0;

// Bytes 0 to 10 fall on the straight part of the sRGB curve, since 10 / 255 is about 0.039.
double ToLinear(uint32_t byte) {
    const double v = byte / kMax;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

uint32_t ToByte(double linear) {
    // The matrices can leave the range: pure green through kProtan gives red 1.052583, and pure
    // blue gives a negative red. Without the clamp such values would spill into neighbouring
    // channels.
    const double c = std::clamp(linear, 0.0, 1.0);
    const double v = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    return static_cast<uint32_t>(std::lround(v * kMax));
}

std::array<double, 3> Channels(uint32_t argb) {
    return {ToLinear((argb >> 16) & 0xFF), ToLinear((argb >> 8) & 0xFF), ToLinear(argb & 0xFF)};
}

uint32_t Simulate(const Simulation& m, uint32_t argb) {
    const std::array<double, 3> c = Channels(argb);
    uint32_t out = argb & 0xFF000000;
    for (int row = 0; row < 3; ++row) {
        const double v = m[row][0] * c[0] + m[row][1] * c[1] + m[row][2] * c[2];
        // Rows 0, 1 and 2 land at shifts 16, 8 and 0.
        out |= ToByte(v) << (16 - 8 * row);
    }
    return out;
}

} // namespace

const std::array<ColourVision::Eye, ColourVision::kEyeCount>& ColourVision::Eyes() {
    static const std::array<Eye, kEyeCount> eyes = {{{"full colour", &Trichromat},
                                             {"deuteranope", &Deuteranope},
                                             {"protanope", &Protanope},
                                             {"tritanope", &Tritanope}}};
    return eyes;
}

uint32_t ColourVision::Trichromat(uint32_t argb) {
    return argb;
}

uint32_t ColourVision::Deuteranope(uint32_t argb) {
    return Simulate(kDeutan, argb);
}

uint32_t ColourVision::Protanope(uint32_t argb) {
    return Simulate(kProtan, argb);
}

uint32_t ColourVision::Tritanope(uint32_t argb) {
    return Simulate(kTritan, argb);
}

double ColourVision::Luminance(uint32_t argb) {
    const std::array<double, 3> c = Channels(argb);
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

uint32_t ColourVision::Grey(uint32_t argb) {
    // Pure green has luminance 0.7152, which encodes to 220, so 0xFF00FF00 becomes 0xFFDCDCDC.
    const uint32_t g = ToByte(Luminance(argb));
    return (argb & 0xFF000000) | (g << 16) | (g << 8) | g;
}

} // namespace orvi::marbles
