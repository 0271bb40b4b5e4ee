/*
 * Splits a mask into its separate patches of cell colour and tells which patch a pixel belongs to.
 * The constructor does the work with a flood fill, storing one label per pixel, row by row, with
 * -1 where the mask does not have the cell colour. The queries only read those labels.
 */
#include "MaskRegions.h"

#include "CellMask.h"

#include <vector>

namespace orvi::test {

MaskRegions::MaskRegions(const QImage& mask, Reach reach)
    : width_(mask.width()), height_(mask.height()),
      labels_(static_cast<size_t>(mask.width()) * mask.height(), -1) {
    const QImage image = mask.convertToFormat(QImage::Format_RGB32);
    const auto isCell = [&](int x, int y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        return (line[x] & 0xFFFFFF) == kMaskCell;
    };
    std::vector<int> stack;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (labels_[static_cast<size_t>(y) * width_ + x] >= 0 || !isCell(x, y)) {
                continue;
            }
            const int region = count_++;
            stack.push_back(y * width_ + x);
            // Labelled when pushed, not when popped, so no pixel enters the stack twice.
            labels_[static_cast<size_t>(y) * width_ + x] = region;
            while (!stack.empty()) {
                const int at = stack.back();
                stack.pop_back();
                // Undoes y * width_ + x: in a mask 10 wide, 23 gives x 3 and y 2.
                const int px = at % width_;
                const int py = at / width_;
                // Sides come first and diagonals last, so the first 4 entries alone make the
                // narrower reach.
                const int nx[8] = {px - 1, px + 1, px, px, px - 1, px + 1, px - 1, px + 1};
                const int ny[8] = {py, py, py - 1, py + 1, py - 1, py - 1, py + 1, py + 1};
                const int neighbours = reach == Reach::Sides ? 4 : 8;
                for (int k = 0; k < neighbours; ++k) {
                    // Without this, px - 1 at the left border would index the end of the row
                    // above.
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= width_ || ny[k] >= height_) {
                        continue;
                    }
                    const size_t index = static_cast<size_t>(ny[k]) * width_ + nx[k];
                    if (labels_[index] < 0 && isCell(nx[k], ny[k])) {
                        labels_[index] = region;
                        stack.push_back(ny[k] * width_ + nx[k]);
                    }
                }
            }
        }
    }
}

int MaskRegions::At(int x, int y) const {
    // Off the picture reads like a gap, so callers may probe past a border.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return -1;
    }
    return labels_[static_cast<size_t>(y) * width_ + x];
}

// The row returned is the region's own last one, hence inclusive; -1 means the region misses this
// column.
int MaskRegions::LowestInColumn(int region, int x) const {
    for (int y = height_ - 1; y >= 0; --y) {
        if (At(x, y) == region) {
            return y;
        }
    }
    return -1;
}

int MaskRegions::HighestInColumn(int region, int x) const {
    for (int y = 0; y < height_; ++y) {
        if (At(x, y) == region) {
            return y;
        }
    }
    return -1;
}

// Lists labelled pixels only, top row first and left to right.
std::vector<MaskRegions::Pixel> MaskRegions::Pixels() const {
    std::vector<Pixel> out;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const int region = At(x, y);
            if (region >= 0) {
                out.push_back({x, y, region});
            }
        }
    }
    return out;
}

} // namespace orvi::test
