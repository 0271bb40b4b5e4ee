/*
 * Forwards each call to the FrameComposer it owns through a pointer, which lets the header do with
 * a forward declaration of that class.
 */
#include "FramePainter.h"

#include "FrameComposer.h"

namespace orvi {

FramePainter::FramePainter() : composer_(std::make_unique<FrameComposer>()) {}

// Defaulted here rather than in the header because unique_ptr can delete a FrameComposer only
// where its type is complete.
FramePainter::~FramePainter() = default;

FramePainter::FramePainter(const FramePainter& o)
    : composer_(std::make_unique<FrameComposer>(*o.composer_)) {}

// Copies into the composer already owned, so composer_ keeps its address.
FramePainter& FramePainter::operator=(const FramePainter& o) {
    if (this != &o) {
        *composer_ = *o.composer_;
    }
    return *this;
}

std::optional<QRegion> FramePainter::PaintBoard(const GameSession& session, SpriteCache& cache,
                                                int bestScore, const ViewStrings& strings) {
    return composer_->PaintBoard(session, cache, bestScore, strings);
}

void FramePainter::Invalidate() {
    composer_->Invalidate();
}

int FramePainter::SwingOffset() const {
    return composer_->SwingOffset();
}

int FramePainter::RectsRestored() const {
    return composer_->RectsRestored();
}

} // namespace orvi
