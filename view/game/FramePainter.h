#pragma once

#include <QRegion>
#include <memory>
#include <optional>

namespace orvi {

class FrameComposer;
class GameSession;
struct SpriteCache;
struct ViewStrings;

// Paints the frames of the board picture into the sprite cache's frame buffer from the game's
// state, composing again only what changed since the last frame and copying parts that come
// round again from where they were kept.
class FramePainter {
public:
    FramePainter();
    ~FramePainter();
    // A copy paints on from the last frame, with nothing of earlier ones kept.
    FramePainter(const FramePainter& o);
    FramePainter& operator=(const FramePainter& o);

    // Brings the frame up to date with the game; returns the part of the picture that changed
    // (empty when the frame is the same as the last one), or nothing when there is nothing to
    // show yet.
    std::optional<QRegion> PaintBoard(const GameSession& session, SpriteCache& cache, int bestScore,
                                      const ViewStrings& strings);
    // Forgets the previous frame and every part kept of earlier ones, so that the next frame is
    // painted whole.
    void Invalidate();

    // The joker hint's sway, in pixels from the middle.
    int SwingOffset() const;
    // How many rectangles of frames were copied from earlier ones instead of composed.
    int RectsRestored() const;

private:
    std::unique_ptr<FrameComposer> composer_;
};

} // namespace orvi
