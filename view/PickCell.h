#pragma once

#include "CellPos.h"

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <optional>

namespace orvi {

// Distance, in design units above a picked point, at which the board's columns would meet; it
// steers the upward scan that counts rows.
inline constexpr float kColumnVanishingDistance = 4874.5947265625f;

// The two colours of a cell mask: every cell in kMaskCell, gaps and surround in kMaskGap.
inline constexpr QRgb kMaskCell = 0x010101;
inline constexpr QRgb kMaskGap = 0x000000;

// Names the cell under point p of the board picture by counting the cells of the mask entered to
// the left of p and those entered above it along the board's perspective; none on a gap, off the
// board or outside the mask. The scans stop just before p, so on a cell's first pixel from the
// left (or from the top) the cell itself is not yet counted. The mask should be a 32-bit image;
// any other format is converted on each call.
std::optional<CellPos> PickCell(const QImage& mask, int pictureWidth, float viewScale, QPoint p);

// A point of the mask on the tile of a cell of a board of boardSize, which PickCell names that
// cell; none when the mask shows no such tile.
std::optional<QPoint> CellAnchor(const QImage& mask, int boardSize, int pictureWidth,
                                 float viewScale, CellPos cell);

} // namespace orvi
