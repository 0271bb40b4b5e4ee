#pragma once

#include "CellPos.h"

#include <optional>
#include <vector>

namespace orvi::boards {

// One row of tiles in design units (1920 x 1600, y downwards).
struct TileRow {
    double cellSize = 0;   // s: the row's cell size from the board geometry
    double top = 0;        // upper edge of the tiles (their back edge)
    double bottom = 0;     // lower edge of the tiles (the foot of their front face)
    double faceBottom = 0; // where the top face meets the front face
    double middle = 0;     // height at which the columns sit exactly under the gems
    double width = 0;      // tile width across, in design units at the row's middle height
    double depthScale = 0; // picture height per unit of depth on the top face
    double corner = 0;     // corner radius of the slab seen from above, same units as width
};

// Where every tile of an N x N board lies in the picture: the one model the board pictures,
// the cell masks and their tests share.
class TileModel {
public:
    explicit TileModel(int boardSize);

    // The board size the model was made for.
    int BoardSize() const { return boardSize_; }
    // The geometry of one row, 0 at the far edge.
    const TileRow& Row(int row) const { return rows_[row]; }
    // How distances from the picture's mid-line grow at height y inside a row's tiles.
    double Spread(int row, double y) const;
    // Across position of a column's centre at the row's middle height, relative to the picture's
    // mid-line; at another height y it is scaled by Spread(row, y).
    double ColumnOffset(CellPos cell) const;
    // Signed distance in design units from (x, y) to the outline of a tile: negative inside.
    double Distance(CellPos cell, double x, double y) const;
    // The tile whose outline holds (x, y), if any.
    std::optional<CellPos> TileAt(double x, double y) const;
    // The tile (x, y) belongs to or lies closest to along its row band; always on the board.
    CellPos Nearest(double x, double y) const;
    // Picture height of the top face's front outline at an across position from the tile's
    // centre (design units at the row's middle height).
    double FaceFront(int row, double across) const;
    // The highest and lowest design y of all tiles.
    double BoardTop() const { return rows_.front().top; }
    double BoardBottom() const { return rows_.back().bottom; }

private:
    int boardSize_;
    std::vector<TileRow> rows_;
};

} // namespace orvi::boards
