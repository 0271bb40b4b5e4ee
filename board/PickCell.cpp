#include "PickCell.h"

#include "CellMask.h"

namespace orvi {

namespace {

// What a read outside the picture yields: neither mask colour, nor any 24-bit colour.
constexpr uint32_t kOutside = 0x1000000;
constexpr QRgb kColourBits = 0xFFFFFF;

// Pixel reads over a locked 32-bit buffer with the mask's rule for points off the picture.
class MaskReader {
public:
    explicit MaskReader(const QImage& mask) : image_(mask) {}

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) {
            return kOutside;
        }
        const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
        return line[x] & kColourBits;
    }

private:
    const QImage& image_;
};

bool IsCell(uint32_t colour) {
    return colour == kMaskCell;
}

// Cells entered along row y up to and including x; the first cell is 0, none gives -1. The
// point itself counts, so that a cell's leftmost pixel names that cell, not its neighbour.
int CountColumn(const MaskReader& mask, int x, int y) {
    int col = -1;
    uint32_t last = kMaskGap;
    for (int sx = 0; sx <= x; ++sx) {
        const uint32_t colour = mask.At(sx, y);
        if (colour != last) {
            last = colour;
            if (IsCell(colour)) {
                ++col;
            }
        }
    }
    return col;
}

// Middle of the run of cell colour that holds (x, y) in row y.
int CellMiddle(const MaskReader& mask, int x, int y) {
    int left = x - 1;
    while (IsCell(mask.At(left, y))) {
        --left;
    }
    int right = x;
    while (IsCell(mask.At(right, y))) {
        ++right;
    }
    return left + (right - left) / 2;
}

// Cells entered from the top of the picture down to (xc, y), following the board's columns;
// the last sample is the cell itself, so a cell's topmost pixel names that cell.
int CountRow(const MaskReader& mask, int xc, int y, int pictureWidth, float viewScale) {
    const float distance = viewScale * kColumnVanishingDistance;
    const int offset = xc - pictureWidth / 2;
    int row = -1;
    uint32_t last = kMaskGap;
    for (int k = 0; k <= y; ++k) {
        const float shift = static_cast<float>(offset * (y - k)) / distance;
        const int xk = static_cast<int>(static_cast<float>(xc) - shift);
        const uint32_t colour = mask.At(xk, k);
        if (colour != last) {
            last = colour;
            if (IsCell(colour)) {
                ++row;
            }
        }
    }
    return row;
}

bool IsScannable(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

std::optional<CellPos> Pick(const QImage& image, int pictureWidth, float viewScale, QPoint p) {
    const MaskReader mask(image);
    if (p.x() < 0 || p.y() < 0 || p.x() >= mask.Width() || p.y() >= mask.Height()) {
        return std::nullopt;
    }
    if (!(viewScale > 0.0f)) {
        return std::nullopt; // no picture at this scale, and the row scan would divide by 0
    }
    if (mask.At(p.x(), p.y()) == kMaskGap) {
        return std::nullopt;
    }
    const int col = CountColumn(mask, p.x(), p.y());
    const int xc = CellMiddle(mask, p.x(), p.y());
    const int row = CountRow(mask, xc, p.y(), pictureWidth, viewScale);
    if (col < 0 || row < 0) {
        return std::nullopt;
    }
    return CellPos{col, row};
}

} // namespace

std::optional<CellPos> PickCell(const QImage& mask, int pictureWidth, float viewScale, QPoint p) {
    if (IsScannable(mask.format())) {
        return Pick(mask, pictureWidth, viewScale, p);
    }
    return Pick(mask.convertToFormat(QImage::Format_RGB32), pictureWidth, viewScale, p);
}

} // namespace orvi
