#pragma once

#include "GraniteTexture.h"
#include "TileModel.h"

#include <QImage>
#include <cstdint>
#include <vector>

namespace orvi::boards {

// A rendered board: the picture and, pixel for pixel, which pixels belong to a tile.
struct BoardPicture {
    QImage picture;            // 1920 x 1600, Format_RGB32
    std::vector<uint8_t> mask; // 1 on a tile, 0 on a gap or the surround, rows top first
};

// Paints the granite board of one size as seen by the player: raised slabs with rounded, bevelled
// edges lit from the upper right, their front faces in half shade, dark gaps with soft shadows,
// and a black surround.
class BoardPainter {
public:
    explicit BoardPainter(int boardSize);

    // Renders the whole picture and its mask.
    BoardPicture Paint() const;

private:
    struct Surface;

    void PaintLine(int y, uint32_t* line, uint8_t* mask) const;
    Colour TileColour(CellPos cell, double x, double y) const;
    Colour FloorColour(CellPos near, double x, double y) const;
    Surface SurfaceAt(CellPos cell, double x, double y) const;

    TileModel model_;
    GraniteTexture granite_;
    std::vector<Slab> slabs_;
};

} // namespace orvi::boards
