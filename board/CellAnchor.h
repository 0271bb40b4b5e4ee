#pragma once

#include "CellPos.h"

#include <QImage>
#include <QPoint>
#include <optional>

namespace orvi {

// A point of the mask on the tile of a cell of a board of boardSize, which PickCell names that
// cell; none when the mask shows no such tile.
std::optional<QPoint> CellAnchor(const QImage& mask, int boardSize, int pictureWidth,
                                 float viewScale, CellPos cell);

} // namespace orvi
