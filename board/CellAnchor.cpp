#include "CellAnchor.h"

#include "GemGeometry.h"
#include "PickCell.h"

namespace orvi {

// The tile lies under the lower part of its gem's picture; the search walks up from the
// picture's bottom along its middle until the mask names the cell.
std::optional<QPoint> CellAnchor(const QImage& mask, int boardSize, int pictureWidth,
                                 float viewScale, CellPos cell) {
    if (mask.isNull()) {
        return std::nullopt;
    }
    CGem gem = CGem::AtCell(0, cell, AnimState::Resting);
    PlaceGem(gem, boardSize, viewScale);
    const int x = gem.left + gem.size / 2;
    for (int y = gem.top + gem.size - 1; y >= gem.top; --y) {
        if (PickCell(mask, pictureWidth, viewScale, QPoint(x, y)) == cell) {
            return QPoint(x, y);
        }
    }
    return std::nullopt;
}

} // namespace orvi
