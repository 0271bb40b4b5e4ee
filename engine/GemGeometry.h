#pragma once

#include "Gem.h"

namespace orvi {

// The board is designed in a 1920 x 1600 frame that the view scales by viewScale.
inline constexpr int kDesignWidth = 1920;
inline constexpr int kDesignHeight = 1600;
// Design y of the board's near edge.
inline constexpr int kNearEdge = 1530;

// One board row in design units, before truncation to pixels.
struct RowGeometry {
    float cellSize = 0;  // s: the width of one cell of this row
    float rowHeight = 0; // h: the height of the row's top above the near edge
};

// The perspective rule behind every gem picture and every tile of the board pictures.
RowGeometry RowAt(int boardSize, int row);

// The picture rectangle of a gem standing on a cell, in design units before any scaling.
struct DesignPlacement {
    double left = 0;
    double top = 0;
    double size = 0;
};
DesignPlacement DesignPlace(int boardSize, CellPos cell);

// Sets a record's left, top and size from its cell, scaled by viewScale.
void PlaceGem(CGem& gem, int boardSize, float viewScale);

// The side of the gem pictures of one row at a scale.
int RowGemSize(int boardSize, int row, float viewScale);

// The drawn height, in pixels, of a gem picture `extent` pixels wide shown at `scale`.
int BouncedHeight(float scale, int extent);

} // namespace orvi
