#pragma once

#include "GameSession.h"
#include "GemGeometry.h"

#include <QPoint>

namespace orvi::test {

// The centre of a cell's marble in the view's client area, where a player would click it.
inline QPoint CellCentre(const GameSession& s, CellPos c) {
    CGem g = CGem::AtCell(0, c, AnimState::Resting);
    PlaceGem(g, s.board.params.boardSize, s.layout.viewScale);
    const PixelPoint o = s.layout.PictureOrigin();
    return {o.x + g.left + g.size / 2, o.y + g.top + g.size / 2};
}

} // namespace orvi::test
