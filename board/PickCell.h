#pragma once

#include "CellPos.h"

#include <QImage>
#include <QPoint>
#include <optional>

namespace orvi {

// Names the cell under point p of the board picture by counting the cells of the mask entered to
// the left of p and those entered above it along the board's perspective; none on a gap, off the
// board or outside the mask. The scans include p itself, so a cell's first pixel from the left
// (or from the top) names that cell. The mask should be a 32-bit image; any other format is
// converted on each call.
std::optional<CellPos> PickCell(const QImage& mask, int pictureWidth, float viewScale, QPoint p);

} // namespace orvi
