#pragma once

#include <QImage>
#include <vector>

namespace orvi::test {

// The connected regions of cell colour in a mask: what the highlight's flood fill, bounded by
// the gap colour, can reach from any of their pixels.
class MaskRegions {
public:
    enum class Reach { Sides, SidesAndCorners };

    // Regions joined through pixels sharing a side, or also through pixels touching at a corner.
    explicit MaskRegions(const QImage& mask, Reach reach = Reach::Sides);

    // How many separate regions the mask holds.
    int Count() const { return count_; }
    // The region of a pixel, -1 on the gap colour or outside the mask.
    int At(int x, int y) const;
    // The lowest row of a region that holds pixels in column x, -1 when none.
    int LowestInColumn(int region, int x) const;
    // The highest row of a region that holds pixels in column x, -1 when none.
    int HighestInColumn(int region, int x) const;
    // Every pixel of every region, in scan order.
    struct Pixel {
        int x;
        int y;
        int region;
    };
    std::vector<Pixel> Pixels() const;

private:
    int width_;
    int height_;
    int count_ = 0;
    std::vector<int> labels_;
};

} // namespace orvi::test
