#include "FramePainter.h"

#include "FrameComposer.h"

namespace orvi {

FramePainter::FramePainter() : composer_(std::make_unique<FrameComposer>()) {}

FramePainter::~FramePainter() = default;

FramePainter::FramePainter(const FramePainter& o)
    : composer_(std::make_unique<FrameComposer>(*o.composer_)) {}

FramePainter& FramePainter::operator=(const FramePainter& o) {
    if (this != &o) {
        *composer_ = *o.composer_;
        stored_.clear();
        storedFresh_ = false;
    }
    return *this;
}

std::optional<QRegion> FramePainter::PaintBoard(const GameSession& session, SpriteCache& cache,
                                                int bestScore, const ViewStrings& strings) {
    if (cache.beforeDrawing) {
        cache.beforeDrawing();
    }
    std::optional<QRegion> changed = composer_->PaintBoard(session, cache, bestScore, strings);
    storedFresh_ = true;
    return changed;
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

void FramePainter::KeepPartsIn(Screen::KeepingStore store, SpriteCache& cache) {
    Frame(cache);
    composer_->UseMemoStore({store.bits, store.bytes, std::move(store.beforeWriting)}, cache);
    storedFresh_ = false;
}

// A part shown again may lie only in the keeping store until now.
const QImage& FramePainter::Frame(SpriteCache& cache) {
    if (composer_->Owes()) {
        if (cache.beforeDrawing) {
            cache.beforeDrawing();
        }
        composer_->Settle(cache);
    }
    return cache.frameBuffer;
}

FramePainter::ToShow FramePainter::ForScreen(SpriteCache& cache) {
    stored_.clear();
    if (!storedFresh_) {
        return {Frame(cache), stored_};
    }
    storedFresh_ = false;
    for (const FrameMemo::Kept& kept : composer_->ShownFromMemo()) {
        stored_.push_back({kept.rect, kept.offset});
    }
    return {cache.frameBuffer, stored_};
}

} // namespace orvi
