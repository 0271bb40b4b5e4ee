#pragma once

// Resource numbers of every picture the program carries, and where the resources of every type
// are found. The generators write each one under these numbers and the view loads them by the
// same numbers; the sounds are numbered by the game's own list of them (Sound.h of the engine).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvi::assets {

// Board backgrounds ("JPEG", 1920 x 1600): resource 142 + N for N = 5..15.
inline constexpr int BoardPicture(int boardSize) {
    return 142 + boardSize;
}

// Cell masks ("GIF", 1920 x 1600, two colours), indexed by N - 5.
inline constexpr std::array<int, 11> kCellMasks = {128, 193, 194, 195, 197, 198,
                                                   200, 201, 202, 203, 199};
inline constexpr int CellMask(int boardSize) {
    return kCellMasks[boardSize - 5];
}

// Marbles (bitmap, 200 x 200, 32-bit premultiplied), indexed by look 0..15.
inline constexpr std::array<int, 16> kNormalMarbles = {135, 139, 136, 137, 138, 140, 141, 142,
                                                       143, 144, 145, 146, 131, 132, 133, 134};
inline constexpr std::array<int, 16> kBrightMarbles = {175, 177, 176, 178, 179, 180, 181, 182,
                                                       183, 184, 185, 186, 187, 188, 189, 190};
inline constexpr int kMarbleSide = 200;
// Each marble is a ball of this radius in the middle of its picture, seen from this many degrees
// above the board. The point where it touches the stone lies straight below its centre, which
// from that height is this share of the picture's side down from its top:
// 1/2 + radius / side x cos(elevation).
inline constexpr double kMarbleRadius = 97.5;
inline constexpr double kMarbleViewElevation = 35.0;
inline constexpr double kMarbleContactShare = 0.89934;

// Shadow (bitmap, 224 x 180, 32-bit premultiplied).
inline constexpr int kShadow = 158;
inline constexpr int kShadowWidth = 224;
inline constexpr int kShadowHeight = 180;
// The game draws the shadow squeezed into its marble's square, moved this share of the square's
// side to the left (0.3 as a 32-bit float).
inline constexpr double kShadowShift = 0.30000001192092896;

// Toolbar strips (bitmap, 448 x 64, 32-bit premultiplied): seven 64 x 64 buttons, normal and
// greyed.
inline constexpr int kToolbarNormal = 204;
inline constexpr int kToolbarGreyed = 208;
inline constexpr int kToolbarButton = 64;
inline constexpr int kToolbarButtons = 7;

// Window icon sizes (a marble): the desktop's sizes, and 128 for software centres. The build
// reads this line for the files it installs.
inline constexpr std::array<int, 7> kIconSizes = {16, 24, 32, 48, 64, 128, 256};

// The themes the generators make, each a whole look of the board, its tiles and its marbles;
// the first is the one a new player starts with.
inline constexpr std::array<const char*, 3> kThemes = {"granite", "slate", "wood"};
inline bool IsTheme(std::string_view name) {
    for (const char* theme : kThemes) {
        if (name == theme) {
            return true;
        }
    }
    return false;
}

// The mean colour of the top faces of each theme's tiles, where the marbles rest (0xAARRGGBB),
// in the order of kThemes: the ground the marbles are judged on.
inline constexpr std::array<uint32_t, 3> kThemeGround = {0xFF7F7B77, 0xFF434950, 0xFF9B7046};

// Resource paths inside the program: ":/res/<TYPE>/<number>".
inline constexpr const char* kJpegType = "JPEG";
inline constexpr const char* kGifType = "GIF";
inline constexpr const char* kBitmapType = "BITMAP";
inline constexpr const char* kSoundType = "SOUND";
inline constexpr const char* kIconType = "ICON";

// The resource path of picture, icon or sound `number` of a type, e.g. ":/res/JPEG/151".
inline std::string ResourcePath(const char* type, int number) {
    return std::string(":/res/") + type + "/" + std::to_string(number);
}

// Where a generator writes that resource inside its output folder, which the build embeds
// under ":/res": "<folder>/<TYPE>/<number>.<extension>".
inline std::string GeneratedFile(const std::string& folder, const char* type, int number,
                                 const char* extension) {
    return folder + "/" + type + "/" + std::to_string(number) + "." + extension;
}

} // namespace orvi::assets
