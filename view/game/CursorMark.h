#pragma once

#include "CellPos.h"

#include <QImage>
#include <QPoint>

namespace orvi {

// The keyboard cursor's mark: brackets on the four corners of a cell's tile, following the
// tile's perspective, bright with a dark outline so that they read on the light stone, in the
// dark gaps and over every marble alike. The picture is drawn again only for another cell or
// another mask.
class CursorMark {
public:
    // The mark of a cell of a board of boardSize on the given mask; null when the mask shows
    // no tile for it.
    const QImage& For(const QImage& mask, int boardSize, int pictureWidth, float viewScale,
                      CellPos cell);
    // Where the last mark's picture lies in the board picture.
    QPoint TopLeft() const { return topLeft_; }

private:
    void Draw(const QImage& mask, QPoint seed);

    qint64 maskKey_ = 0;
    CellPos cell_{-1, -1};
    QImage picture_;
    QPoint topLeft_;
};

} // namespace orvi
