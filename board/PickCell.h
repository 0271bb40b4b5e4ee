#pragma once

#include "CellPos.h"

#include <QImage>
#include <QPoint>
#include <optional>

namespace orvi {

// Names the cell under point p of the board picture by counting the cells of the mask entered to
// the left of p and those entered above it along the board's perspective; none on a gap, off the
// board or outside the mask. The scans stop just before p, so on a cell's first pixel from the
// left (or from the top) the cell itself is not yet counted. The mask should be a 32-bit image;
// any other format is converted on each call.
std::optional<CellPos> PickCell(const QImage& mask, int pictureWidth, float viewScale, QPoint p);

} // namespace orvi
