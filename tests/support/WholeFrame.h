#pragma once

#include "CChildView.h"
#include "FramePainter.h"
#include "ViewStrings.h"

#include <QImage>
#include <QSize>
#include <cstring>

namespace orvi::test {

// The view's picture as a fresh painter composes it whole from the game as it stands, with the
// joker hint's sway where the view's painter has it; null when there is nothing to show.
inline QImage ComposedWhole(CChildView& view) {
    FramePainter whole = view.Painter();
    whole.Invalidate();
    SpriteCache fresh = view.Cache();
    fresh.frameBuffer = QImage(fresh.frameBuffer.size(), QImage::Format_RGB32);
    if (!whole.PaintBoard(view.Session(), fresh, view.BestScore(), ViewStrings::English())) {
        return {};
    }
    return fresh.frameBuffer;
}

// The view's window of `size` as it should show: the picture composed whole in its place, black
// around it; null when the picture cannot be composed.
inline QImage WindowAsShown(CChildView& view, QSize size) {
    QImage expected(size, QImage::Format_RGB32);
    expected.fill(Qt::black);
    const GameSession& s = view.Session();
    if (s.turn.slideOffset == -1) {
        return expected;
    }
    const QImage whole = ComposedWhole(view);
    if (whole.isNull()) {
        return {};
    }
    const PixelPoint o = s.layout.PictureOrigin();
    for (int y = 0; y < whole.height(); ++y) {
        std::memcpy(expected.scanLine(o.y + y) + o.x * 4, whole.constScanLine(y),
                    whole.width() * 4);
    }
    return expected;
}

} // namespace orvi::test
