#pragma once

#include "CChildView.h"
#include "FramePainter.h"
#include "ViewStrings.h"

#include <QImage>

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

} // namespace orvi::test
