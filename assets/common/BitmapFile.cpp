/*
 * Turns a picture in memory into BMP bytes and back. Encode and Decode rely on the same
 * little-endian order and the same row padding, so a change to the layout must be made in both.
 * Save and Load only add the file access around them.
 */
#include "BitmapFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace orvi::assets {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kV5HeaderSize = 124;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kPlainRgb = 0;
constexpr uint32_t kSrgbSpace = 0x73524742; // 'sRGB'

// Low byte first, whatever the byte order of the machine: 2835 is 0x0B13 and goes out as 13 0B.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

uint32_t Get16(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}

uint32_t Get32(const uint8_t* p) {
    return Get16(p) | (Get16(p + 2) << 16);
}

// BMP rows are padded to a multiple of four bytes: 5 pixels of 24 bits need 15 bytes and take (120
// + 31) / 32 * 4 = 16.
int RowBytes(int width, int bits) {
    return ((width * bits + 31) / 32) * 4;
}

} // namespace

std::vector<uint8_t> BitmapFile::Encode() const {
    const bool alpha = bitsPerPixel == 32;
    const uint32_t infoSize = alpha ? kV5HeaderSize : kInfoHeaderSize;
    const int rowBytes = RowBytes(width, bitsPerPixel);
    const uint32_t imageSize = static_cast<uint32_t>(rowBytes) * height;
    const uint32_t offset = kFileHeaderSize + infoSize;

    std::vector<uint8_t> out;
    out.reserve(offset + imageSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageSize);
    Put32(out, 0);
    Put32(out, offset);

    Put32(out, infoSize);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height)); // positive: bottom-up
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bitsPerPixel));
    Put32(out, alpha ? kBitFields : kPlainRgb);
    Put32(out, imageSize);
    Put32(out, 2835); // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    if (alpha) {
        Put32(out, 0x00FF0000);
        Put32(out, 0x0000FF00);
        Put32(out, 0x000000FF);
        Put32(out, 0xFF000000);
        Put32(out, kSrgbSpace);
        // These 48 bytes bring the header to its declared 124: 40 of basic fields, 16 of masks, 4
        // of colour space, these 48 and the 16 below.
        out.resize(out.size() + 36 + 12, 0); // endpoints and gamma, unused for sRGB
        Put32(out, 4);                       // intent: perceptual
        Put32(out, 0);
        Put32(out, 0);
        Put32(out, 0);
    }

    for (int y = height - 1; y >= 0; --y) {
        const size_t rowStart = out.size();
        for (int x = 0; x < width; ++x) {
            const uint32_t p = At(x, y);
            out.push_back(static_cast<uint8_t>(p));
            out.push_back(static_cast<uint8_t>(p >> 8));
            out.push_back(static_cast<uint8_t>(p >> 16));
            if (alpha) {
                out.push_back(static_cast<uint8_t>(p >> 24));
            }
        }
        out.resize(rowStart + rowBytes, 0);
    }
    return out;
}

// Fills the object only after every check has passed, so a false result leaves the old picture
// untouched. Colour masks are not read: a bit-field file must hold its bytes as blue, green, red,
// alpha.
bool BitmapFile::Decode(const uint8_t* data, size_t size) {
    if (size < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M') {
        return false;
    }
    const uint32_t offset = Get32(data + 10);
    const uint8_t* info = data + kFileHeaderSize;
    const auto w = static_cast<int32_t>(Get32(info + 4));
    const auto h = static_cast<int32_t>(Get32(info + 8));
    const auto bits = static_cast<int>(Get16(info + 14));
    const uint32_t compression = Get32(info + 16);
    const int absH = h < 0 ? -h : h;
    // The limit of 65536 keeps the int arithmetic in RowBytes from overflowing: 65536 * 32 is
    // 2097152.
    if (w <= 0 || absH == 0 || (bits != 24 && bits != 32) ||
        (compression != kPlainRgb && compression != kBitFields) || w > 65536 || absH > 65536) {
        return false;
    }
    const int rowBytes = RowBytes(w, bits);
    // Testing offset first keeps the unsigned subtraction from wrapping round.
    if (offset > size || size - offset < static_cast<size_t>(rowBytes) * absH) {
        return false;
    }
    width = w;
    height = absH;
    bitsPerPixel = bits;
    pixels.assign(static_cast<size_t>(w) * absH, 0);
    const int step = bits / 8;
    for (int row = 0; row < absH; ++row) {
        const uint8_t* src = data + offset + static_cast<size_t>(row) * rowBytes;
        // In a bottom-up file of three rows, row 0 becomes y = 2. A negative height marks a
        // top-down file, whose rows keep their order.
        const int y = h > 0 ? absH - 1 - row : row;
        for (int x = 0; x < w; ++x, src += step) {
            const uint32_t a = bits == 32 ? src[3] : 0xFF;
            pixels[static_cast<size_t>(y) * w + x] =
                (a << 24) | (src[2] << 16) | (src[1] << 8) | src[0];
        }
    }
    return true;
}

bool BitmapFile::Save(const std::string& path) const {
    const std::vector<uint8_t> bytes = Encode();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open stays failed through the write, so this one test covers both
    // steps.
    return static_cast<bool>(out);
}

bool BitmapFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // An empty file gives size 0, which Decode rejects before it touches the data.
    return Decode(bytes.data(), bytes.size());
}

} // namespace orvi::assets
