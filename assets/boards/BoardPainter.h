#pragma once

#include "BoardRecipe.h"
#include "TileModel.h"

#include <QImage>
#include <cstdint>
#include <string_view>
#include <vector>

namespace orvi::boards {

// A rendered board: the picture and, pixel for pixel, which pixels belong to a tile.
struct BoardPicture {
    QImage picture;            // 1920 x 1600, Format_RGB32
    std::vector<uint8_t> mask; // 1 on a tile, 0 on a gap or the surround, rows top first
};

// Paints the board of one size and theme as seen by the player: raised tiles with bevelled edges
// lit from the upper right, their front faces in half shade, dark gaps with soft shadows, and the
// floor round them falling into a black surround. Every theme has the same tiles in the same
// places and the same light; only the materials and their finish differ.
class BoardPainter {
public:
    BoardPainter(std::string_view theme, int boardSize);

    // Renders the whole picture and its mask.
    BoardPicture Paint() const;

private:
    struct Surface;

    void PaintLine(int y, uint32_t* line, uint8_t* mask) const;
    Colour TileColour(CellPos cell, double x, double y) const;
    Colour FloorColour(CellPos near, double x, double y) const;
    Colour FloorAlbedo(double x, double y) const;
    double OutsideBoard(double x, double y) const;
    Surface SurfaceAt(CellPos cell, double x, double y) const;

    TileModel model_;
    BoardRecipe recipe_;
    std::vector<Slab> slabs_;
};

} // namespace orvi::boards
