#pragma once

#include "GameSession.h"
#include "SpriteCache.h"
#include "ViewStrings.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <vector>

namespace orvi {

// Composes one frame of the board picture from the sprite cache and the game's state, and
// keeps the sway of the joker hint from frame to frame.
class FramePainter {
public:
    // Draws the whole frame into cache.frameBuffer; false when there is nothing to show yet.
    bool PaintBoard(const GameSession& session, SpriteCache& cache, int bestScore,
                    const ViewStrings& strings);
    // Fills the bands of the client area that the board picture leaves, black.
    static void EraseMargins(QPainter& painter, QSize client, QSize picture);

    int SwingOffset() const { return swingOffset_; }

private:
    void DrawBackground(QPainter& p, const GameSession& s, const SpriteCache& c);
    void DrawHighlight(const GameSession& s, SpriteCache& c);
    void DrawShadows(QPainter& p, const GameSession& s, const SpriteCache& c);
    void DrawPreview(QPainter& p, const GameSession& s, const SpriteCache& c);
    void DrawGems(QPainter& p, const GameSession& s, const SpriteCache& c);
    void DrawTexts(QPainter& p, const GameSession& s, const SpriteCache& c, int bestScore,
                   const ViewStrings& strings);
    const std::vector<int>& HoveredCellRegion(const QImage& mask, QPoint seed);

    int swingOffset_ = 0;
    int swingStep_ = 1;
    // The pixels of the cell last highlighted, as offsets into the mask; the flood fill is
    // only redone when the pointer enters another cell.
    std::vector<int> region_;
    qint64 regionMaskKey_ = 0;
};

} // namespace orvi
