#pragma once

#include "CellPos.h"

#include <QImage>
#include <QPoint>

namespace orvi {

// The red of a refused request: a tint over the tile a marble could not reach, and one in the
// shape of a marble a joker could not recolour. The fade is the drawing's opacity; the pictures
// are made again only for another cell, mask or marble picture.
class RefusalMark {
public:
    // The tint of a cell's tile on the given mask; null when the mask shows no tile for it.
    const QImage& Tile(const QImage& mask, int boardSize, int pictureWidth, float viewScale,
                       CellPos cell);
    // Where the last tile tint lies in the board picture.
    QPoint TileTopLeft() const { return tileTopLeft_; }
    // The tint of a marble, covering exactly the marble's own pixels.
    const QImage& Marble(const QImage& marble);

private:
    qint64 maskKey_ = 0;
    CellPos cell_{-1, -1};
    QImage tile_;
    QPoint tileTopLeft_;
    qint64 marbleKey_ = 0;
    QImage marble_;
};

} // namespace orvi
