#include "FrameComposer.h"

#include "AssetCatalogue.h"
#include "BoardColours.h"
#include "CellAnchor.h"
#include "CellMask.h"
#include "GemGeometry.h"
#include "SpriteBlender.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace orvi {

namespace {

constexpr double kShadowShift = assets::kShadowShift; // of the gem's width, to the left
constexpr int kHighlightOpacity = 128;
constexpr int kSwingLimit = 50;
constexpr int kBandBytes = 256 * 1024;
const HiddenColumns kNothingHidden{};
const QColor kTextColour = QColor::fromRgb(kStatusTextColour);

bool IsHighlightPhase(TurnPhase phase) {
    return phase == TurnPhase::Idle || phase == TurnPhase::AwaitTarget;
}

// The row's drawing size, or the gem's own size while it travels.
int GemExtent(const CGem& gem, const SpriteCache& c) {
    if (gem.state == AnimState::Moving) {
        return gem.size;
    }
    return c.gemPictures[gem.value - 1][gem.y].width();
}

int GemHeight(const CGem& gem, int extent) {
    return gem.state == AnimState::Moving ? extent : BouncedHeight(gem.scale, extent);
}

bool Drawable(const CGem& gem) {
    return gem.value >= 1 && gem.value <= kLookCount && gem.y >= 0 && gem.y < kGridSide;
}

int RefusalOpacity(const GameSession& s) {
    return static_cast<int>(s.turn.refusal.Strength() * 255);
}

// The tile that lights up and a point on it. A marble's picture reaches up over the tile behind
// it; a hovered marble lights its own cell, wherever on its picture the pointer is.
struct LitTile {
    CellPos cell{-1, -1};
    PixelPoint point{-1, -1};
};

LitTile LitTileOf(const GameSession& s, const SpriteCache& c) {
    const CGem* hovered = FirstInState(s.gems, AnimState::Hovered);
    if (hovered == nullptr) {
        return {s.layout.litCell, s.layout.hoverPoint};
    }
    const std::optional<QPoint> anchor =
        CellAnchor(c.cellMask, s.board.params.boardSize, s.layout.pictureWidth, s.layout.viewScale,
                   hovered->Cell());
    if (!anchor) {
        return {};
    }
    return {hovered->Cell(), {anchor->x(), anchor->y()}};
}

} // namespace

// --- listing a frame ---

std::optional<QRegion> FrameComposer::PaintBoard(const GameSession& session, SpriteCache& cache,
                                                 int bestScore, const ViewStrings& strings) {
    if (session.turn.slideOffset == -1 || cache.frameBuffer.isNull()) {
        return std::nullopt;
    }
    TakeScene(scene_, session, cache, bestScore, strings);
    if (previous_ && !scene_.jokerHint && scene_ == previous_->scene) {
        if (std::optional<QRegion> changed = ChangedGems(session, cache)) {
            if (!changed->isEmpty()) {
                Compose(*previous_, *changed, cache);
            }
            return changed;
        }
    }
    Frame& frame = spare_;
    ListFrame(frame, session, cache, bestScore, strings);
    const QRect whole(QPoint(0, 0), frame.scene.size);
    QRegion changed;
    if (!previous_ || previous_->scene.size != frame.scene.size ||
        previous_->scene.backgroundKey != frame.scene.backgroundKey ||
        previous_->scene.bufferKey != frame.scene.bufferKey ||
        previous_->scene.slideOffset != frame.scene.slideOffset) {
        changed = whole;
    } else {
        changed = Changes(*previous_, frame) & whole;
    }
    if (!changed.isEmpty()) {
        Compose(frame, changed, cache);
    }
    if (previous_) {
        std::swap(*previous_, spare_);
    } else {
        previous_ = std::move(spare_);
        spare_ = Frame();
    }
    return changed;
}

bool FrameComposer::Scene::operator==(const Scene& o) const {
    return size == o.size && backgroundKey == o.backgroundKey && bufferKey == o.bufferKey &&
           picturesKey == o.picturesKey && cellMaskKey == o.cellMaskKey &&
           highlightBrush == o.highlightBrush && slideOffset == o.slideOffset && phase == o.phase &&
           boardSize == o.boardSize && viewScale == o.viewScale && pictureWidth == o.pictureWidth &&
           pictureHeight == o.pictureHeight && hoverPoint.x == o.hoverPoint.x &&
           hoverPoint.y == o.hoverPoint.y && litCell == o.litCell && cursorCell == o.cursorCell &&
           previewShown == o.previewShown && previewAlpha == o.previewAlpha &&
           preview == o.preview && jokerHint == o.jokerHint && hard == o.hard &&
           std::equal(std::begin(values), std::end(values), o.values) && font == o.font &&
           status == o.status && gameOver == o.gameOver && refusalCell == o.refusalCell &&
           refusalOnGem == o.refusalOnGem && refusalOpacity == o.refusalOpacity;
}

// Reads what the frame shows besides the gems, without laying anything out; assigning into the
// kept scene reuses its storage.
void FrameComposer::TakeScene(Scene& scene, const GameSession& s, const SpriteCache& c,
                              int bestScore, const ViewStrings& strings) {
    scene.size = c.frameBuffer.size();
    scene.backgroundKey = c.background.cacheKey();
    // The buffer's identity, not its cache key: writing into it changes the key every time.
    scene.bufferKey = reinterpret_cast<qintptr>(c.frameBuffer.constBits());
    // The pictures are only ever replaced all together, by a rebuild: the first of each kind
    // stands for all of them. The keys are mixed in unsigned arithmetic, where wrapping round
    // is defined and costs nothing but a rare equal key.
    quint64 pictures = 0;
    for (const QImage* picture :
         {&c.gemPictures[0][0], &c.litGemPictures[0][0], &c.previewPictures[0],
          &c.shadowPictures[0], &c.restingShadows[0]}) {
        pictures = pictures * 31 + static_cast<quint64>(picture->cacheKey());
    }
    scene.picturesKey = static_cast<qint64>(pictures);
    scene.cellMaskKey = c.cellMask.cacheKey();
    scene.highlightBrush = c.highlightBrush.rgb();
    scene.slideOffset = s.turn.slideOffset;
    scene.phase = s.turn.phase;
    scene.boardSize = s.board.params.boardSize;
    scene.viewScale = s.layout.viewScale;
    scene.pictureWidth = s.layout.pictureWidth;
    scene.pictureHeight = s.layout.pictureHeight;
    const LitTile tile = LitTileOf(s, c);
    scene.hoverPoint = tile.point;
    scene.litCell = tile.cell;
    scene.cursorCell = s.layout.cursorCell;
    scene.previewShown = s.PreviewShown();
    scene.previewAlpha = s.turn.previewAlpha;
    scene.preview.assign(s.turn.preview.begin(), s.turn.preview.end());
    scene.jokerHint = s.turn.phase != TurnPhase::GameOver && s.JokerHintShowing();
    scene.hard = s.board.params.hard;
    const int values[4] = {bestScore, s.board.score, s.board.lastPoints, s.board.jokers};
    std::copy(std::begin(values), std::end(values), scene.values);
    scene.font = c.statusFont;
    scene.status = s.board.params.hard ? strings.statusHard : strings.status;
    scene.gameOver = strings.gameOver;
    scene.refusalCell = s.turn.refusal.cell;
    scene.refusalOnGem = s.turn.refusal.onGem;
    scene.refusalOpacity = RefusalOpacity(s);
}

// The frame on screen with only the changed gem records listed again; nothing when the gems
// were added, removed or reordered in drawing, so that the frame must be listed whole.
std::optional<QRegion> FrameComposer::ChangedGems(const GameSession& s, const SpriteCache& c) {
    Frame& f = *previous_;
    if (f.gems.size() != s.gems.size()) {
        return std::nullopt;
    }
    const bool gemsShown = s.turn.phase != TurnPhase::BoardIn;
    const QRect whole(QPoint(0, 0), f.scene.size);
    QRegion changed;
    auto relist = [&](int at, const Item& now) {
        Item& before = f.items[static_cast<size_t>(at)];
        if (before == now) {
            return;
        }
        if (StretchedInPlace(before, now)) {
            changed += ChangedLines(before, now) & whole;
        } else {
            changed += before.bounds & whole;
            changed += now.bounds & whole;
        }
        before = now;
    };
    touched_.clear();
    for (size_t i = 0; i < s.gems.size(); ++i) {
        const CGem& now = s.gems[i];
        const CGem& before = f.gems[i];
        if (std::memcmp(&now, &before, sizeof(CGem)) == 0) {
            continue;
        }
        if (Drawable(now) != Drawable(before) ||
            (now.state == AnimState::Spawned) != (before.state == AnimState::Spawned)) {
            return std::nullopt;
        }
        touched_.push_back(i);
    }
    for (const size_t i : touched_) {
        const CGem& now = s.gems[i];
        if (gemsShown && Drawable(now)) {
            relist(f.shadowAt[i], ShadowItem(now, s, c));
            relist(f.gemAt[i], GemItem(now, c));
        }
        f.gems[i] = now;
    }
    return changed;
}

// Whether two listings of a sprite differ only in how far it is stretched upright, so that a line
// of the frame shows the same line of the sprite in both wherever the stretch maps them alike.
bool FrameComposer::StretchedInPlace(const Item& before, const Item& now) {
    return before.picture == now.picture && before.pictureKey == now.pictureKey &&
           before.picture != nullptr && SpriteBlender::Handles(*before.picture) &&
           before.opacity == now.opacity && before.text.isEmpty() && now.text.isEmpty() &&
           before.bounds == before.target && now.bounds == now.target &&
           before.target.left() == now.target.left() &&
           before.target.width() == now.target.width() && before.target.height() > 0 &&
           now.target.height() > 0;
}

// The lines of the frame where two listings of a sprite stretched upright show different lines
// of it, or where only one of them reaches. A bouncing marble stands on its bottom line, and from
// one height to the next its lower lines mostly show what they showed.
QRegion FrameComposer::ChangedLines(const Item& before, const Item& now) {
    // The lines are asked for from the top down, each once.
    const auto line = [](const QRect& t, SpriteBlender::SourceLines& lines, int y) {
        if (y < t.top() || y > t.bottom()) {
            return -1;
        }
        const int shown = *lines;
        ++lines;
        return shown;
    };
    SpriteBlender::SourceLines linesBefore(before.target.height(), before.picture->height());
    SpriteBlender::SourceLines linesNow(now.target.height(), now.picture->height());
    const int top = std::min(before.target.top(), now.target.top());
    const int bottom = std::max(before.target.bottom(), now.target.bottom());
    runs_.clear();
    int run = -1;
    for (int y = top; y <= bottom + 1; ++y) {
        const bool differs =
            y <= bottom && line(before.target, linesBefore, y) != line(now.target, linesNow, y);
        if (differs && run < 0) {
            run = y;
        } else if (!differs && run >= 0) {
            runs_.emplace_back(now.target.left(), run, now.target.width(), y - run);
            run = -1;
        }
    }
    // Bands one below the other, as a region keeps them: no merging one at a time.
    QRegion lines;
    lines.setRects(runs_.data(), static_cast<int>(runs_.size()));
    return lines;
}

void FrameComposer::ListFrame(Frame& f, const GameSession& s, SpriteCache& c, int bestScore,
                              const ViewStrings& strings) {
    f.scene = scene_;
    f.highlight.reset();
    if (IsHighlightPhase(s.turn.phase)) {
        f.highlight = ListHighlight(s, c);
    }
    f.items.clear();
    f.gems.assign(s.gems.begin(), s.gems.end());
    f.shadowAt.assign(s.gems.size(), -1);
    f.gemAt.assign(s.gems.size(), -1);
    ListRefusedTile(f, s, c);
    if (s.turn.phase != TurnPhase::BoardIn) {
        ListShadows(f, s, c);
    }
    ListPreview(f, s, c);
    if (s.turn.phase != TurnPhase::BoardIn) {
        ListGems(f, s, c);
        ListRefusedGem(f, s, c);
    }
    ListTexts(f, s, c, bestScore, strings);
    ListCursor(f, s, c);
}

// A fill of everything that is not gap colour, from the pointer outwards, a run of a row at a
// time: the cell is kept as its runs, without a mark for every pixel of the picture.
void FrameComposer::FindCell(const QImage& mask, CellPos cell, QPoint seed) {
    if (cellMaskKey_ == mask.cacheKey() && cellShown_ == cell) {
        return;
    }
    cellMaskKey_ = mask.cacheKey();
    cellShown_ = cell;
    cellSpans_.clear();
    const int w = mask.width();
    const int h = mask.height();
    // Every pixel of the cell is looked at a few times: the rows are found without a call each.
    const uchar* bits = mask.constBits();
    const qsizetype rowBytes = mask.bytesPerLine();
    const auto open = [&](int x, int y) {
        return (reinterpret_cast<const QRgb*>(bits + y * rowBytes)[x] & 0xFFFFFF) != kMaskGap;
    };
    std::unordered_set<int64_t> found; // the first pixel of each run taken
    std::vector<QPoint> next{seed};
    while (!next.empty()) {
        const QPoint p = next.back();
        next.pop_back();
        const int y = p.y();
        int x0 = p.x();
        while (x0 > 0 && open(x0 - 1, y)) {
            --x0;
        }
        if (!found.insert(int64_t(y) * w + x0).second) {
            continue;
        }
        int x1 = p.x() + 1;
        while (x1 < w && open(x1, y)) {
            ++x1;
        }
        cellSpans_.push_back({y, x0, x1});
        for (const int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h) {
                continue;
            }
            // One seed for every run of the next row that touches this one.
            for (int x = x0; x < x1; ++x) {
                if (open(x, ny) && (x == x0 || !open(x - 1, ny))) {
                    next.push_back({x, ny});
                }
            }
        }
    }
    std::sort(cellSpans_.begin(), cellSpans_.end(),
              [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
}

// The hovered cell brightens by adding the grey of the highlight brush at half strength,
// within a square of two cell widths around the pointer.
std::optional<FrameComposer::Highlight> FrameComposer::ListHighlight(const GameSession& s,
                                                                     const SpriteCache& c) {
    const QImage& mask = c.cellMask;
    const LitTile tile = LitTileOf(s, c);
    const PixelPoint hp = tile.point;
    const CellPos lit = tile.cell;
    if (lit.x < 0 || lit.y < 0 || mask.isNull() || mask.format() != QImage::Format_RGB32 ||
        hp.x < 0 || hp.y < 0 || hp.x >= mask.width() || hp.y >= mask.height() ||
        (mask.pixel(hp.x, hp.y) & 0xFFFFFF) != kMaskCell) {
        return std::nullopt;
    }
    const int pw = s.layout.pictureWidth;
    const int ph = s.layout.pictureHeight;
    const int cell = s.board.params.boardSize > 0 ? pw / s.board.params.boardSize : 0;
    int x0 = hp.x - cell;
    int y0 = hp.y - cell;
    const int w = x0 + 2 * cell > pw ? pw - x0 : 2 * cell;
    const int h = y0 + 2 * cell > ph ? ph - y0 : 2 * cell;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);

    FindCell(mask, lit, QPoint(hp.x, hp.y));
    Highlight light;
    light.maskKey = mask.cacheKey();
    light.cell = lit;
    light.square = QRect(x0, y0, w, h);
    QRect cellBounds;
    for (const Span& span : cellSpans_) {
        cellBounds |= QRect(span.x0, span.y, span.x1 - span.x0, 1);
    }
    light.bounds = cellBounds & light.square;
    return light;
}

FrameComposer::Item FrameComposer::ShadowItem(const CGem& gem, const GameSession& s,
                                              const SpriteCache& c) {
    const int e = GemExtent(gem, c);
    const int sh = GemHeight(gem, e);
    const int opacity = static_cast<int>(gem.alpha * kShadowOpacity);
    QRect target;
    if (gem.state == AnimState::Spawned) {
        CGem home = gem;
        PlaceGem(home, s.board.params.boardSize, s.layout.viewScale);
        const int lift = home.top - gem.top;
        target = QRect(static_cast<int>(gem.left - kShadowShift * e - 0.5 * lift), gem.top, e, sh);
    } else {
        target = QRect(static_cast<int>(gem.left - kShadowShift * e), gem.top + e - sh, e, sh);
    }
    const bool resting = opacity == kShadowOpacity && !c.restingShadows[gem.y].isNull();
    const QImage& picture = resting ? c.restingShadows[gem.y] : c.shadowPictures[gem.y];
    return {&picture, picture.cacheKey(), target, resting ? 255 : opacity, {}, 0, target, {}};
}

void FrameComposer::ListShadows(Frame& f, const GameSession& s, const SpriteCache& c) {
    for (size_t i = 0; i < s.gems.size(); ++i) {
        if (Drawable(s.gems[i])) {
            f.shadowAt[i] = static_cast<int>(f.items.size());
            f.items.push_back(ShadowItem(s.gems[i], s, c));
        }
    }
}

void FrameComposer::ListPreview(Frame& f, const GameSession& s, const SpriteCache& c) {
    if (!s.PreviewShown()) {
        return;
    }
    const int n = static_cast<int>(s.turn.preview.size());
    const int side = c.previewPictures[0].width();
    int x = (s.layout.pictureWidth - n * side) / 2;
    const int opacity = static_cast<int>(s.turn.previewAlpha * 255);
    for (const int32_t look : s.turn.preview) {
        if (look >= 0 && look < kLookCount) {
            const QImage& picture = c.previewPictures[look];
            const QRect target(QPoint(x, 0), picture.size());
            f.items.push_back({&picture, picture.cacheKey(), target, opacity, {}, 0, target, {}});
        }
        x += side;
    }
}

FrameComposer::Item FrameComposer::GemItem(const CGem& gem, const SpriteCache& c) {
    const int look = gem.value - 1;
    const int e = GemExtent(gem, c);
    const int sh = GemHeight(gem, e);
    const QImage& picture = gem.state == AnimState::Hovered ? c.litGemPictures[look][gem.y]
                                                            : c.gemPictures[look][gem.y];
    const QRect target(gem.left, gem.top + e - sh, e, sh);
    return {&picture, picture.cacheKey(), target, static_cast<int>(gem.alpha * 255), {}, 0, target,
            {}};
}

void FrameComposer::ListGems(Frame& f, const GameSession& s, const SpriteCache& c) {
    // Falling and rising gems pass in front of all others.
    for (const bool spawnedPass : {false, true}) {
        for (size_t i = 0; i < s.gems.size(); ++i) {
            const CGem& gem = s.gems[i];
            if (!Drawable(gem) || (gem.state == AnimState::Spawned) != spawnedPass) {
                continue;
            }
            f.gemAt[i] = static_cast<int>(f.items.size());
            f.items.push_back(GemItem(gem, c));
        }
    }
}

// A refused target's tile reddens under the marbles, so that none of them is hidden.
void FrameComposer::ListRefusedTile(Frame& f, const GameSession& s, const SpriteCache& c) {
    const RefusalCue& cue = s.turn.refusal;
    const int opacity = RefusalOpacity(s);
    if (!cue.Running() || cue.onGem || opacity <= 0 || !s.board.Inside(cue.cell)) {
        return;
    }
    const QImage& tint = refusalMark_.Tile(c.cellMask, s.board.params.boardSize,
                                           s.layout.pictureWidth, s.layout.viewScale, cue.cell);
    if (tint.isNull()) {
        return;
    }
    const QRect target(refusalMark_.TileTopLeft(), tint.size());
    f.items.push_back({&tint, tint.cacheKey(), target, opacity, {}, 0, target, {}});
}

// A marble a joker could not recolour reddens over its own picture, wherever it is drawn.
void FrameComposer::ListRefusedGem(Frame& f, const GameSession& s, const SpriteCache& c) {
    const RefusalCue& cue = s.turn.refusal;
    const int opacity = RefusalOpacity(s);
    if (!cue.Running() || !cue.onGem || opacity <= 0) {
        return;
    }
    for (const CGem& gem : s.gems) {
        if (Drawable(gem) && gem.Cell() == cue.cell && gem.state != AnimState::Spawned) {
            const Item marble = GemItem(gem, c);
            const QImage& tint = refusalMark_.Marble(*marble.picture);
            f.items.push_back(
                {&tint, tint.cacheKey(), marble.target, opacity, {}, 0, marble.target, {}});
            return;
        }
    }
}

void FrameComposer::ListTexts(Frame& f, const GameSession& s, const SpriteCache& c, int bestScore,
                              const ViewStrings& strings) {
    const QFont font = c.statusFont ? *c.statusFont : QFont();
    auto text = [&](const QRect& layout, int flags, const QString& t) {
        f.items.push_back(
            {nullptr, 0, layout, 255, t, flags, TextBounds(font, layout, flags, t), {}});
    };
    const int right = s.layout.pictureWidth - kStatusRightMargin;
    const int flags = Qt::AlignTop | Qt::TextDontClip;
    const QRect line(0, 0, right, 0);
    if (const std::optional<QString> status = BoardStatus(strings, s.board, bestScore)) {
        // The centred texts keep their place; the status stays clear of them all the game.
        StatusRoom room;
        room.pictureWidth = s.layout.pictureWidth;
        room.pictureHeight = s.layout.pictureHeight;
        room.viewScale = s.layout.viewScale;
        room.boardSize = s.board.params.boardSize;
        room.previewCount = s.board.params.addCount;
        room.previewSide = c.previewPictures[0].width();
        room.centredTexts = CentredTexts(font, right, s.board.params.hard, strings);
        if (const std::optional<StatusPlace>& place = StatusAt(font, *status, room)) {
            f.items.push_back({nullptr, 0, place->layout, 255, place->text, place->flags,
                               TextBounds(place->font, place->layout, place->flags, place->text),
                               place->font});
        }
    }
    if (s.turn.phase == TurnPhase::GameOver) {
        text(line, flags | Qt::AlignHCenter, strings.gameOver.value_or(QString()));
    } else if (s.JokerHintShowing()) {
        text(QRect(swingOffset_, 0, right - swingOffset_, 0), flags | Qt::AlignHCenter,
             strings.jokerHint.value_or(QString()));
        swingOffset_ += swingStep_;
        if (swingOffset_ > kSwingLimit || swingOffset_ < -kSwingLimit) {
            swingStep_ = -swingStep_;
        }
    }
}

// Where the centred texts can reach, laid out again only when they or their line change.
const std::vector<QRect>& FrameComposer::CentredTexts(const QFont& font, int right, bool hard,
                                                      const ViewStrings& strings) {
    const QString gameOver = strings.gameOver.value_or(QString());
    const QString hint = hard ? QString() : strings.jokerHint.value_or(QString());
    KnownCentred& known = centred_;
    if (known.rects.empty() || known.font != font || known.right != right ||
        known.gameOver != gameOver || known.hint != hint) {
        const int flags = Qt::AlignTop | Qt::TextDontClip | Qt::AlignHCenter;
        known = {font, right, gameOver, hint, {}};
        known.rects.push_back(TextInkBounds(font, QRect(0, 0, right, 0), flags, gameOver));
        if (!hint.isEmpty()) {
            for (const int swing : {-kSwingLimit - 1, kSwingLimit + 1}) {
                known.rects.push_back(
                    TextInkBounds(font, QRect(swing, 0, right - swing, 0), flags, hint));
            }
        }
    }
    return known.rects;
}

// Finding the status's size lays the text out a few times; the place is kept while the text,
// the font and the room stay.
const std::optional<StatusPlace>& FrameComposer::StatusAt(const QFont& font, const QString& text,
                                                          const StatusRoom& room) {
    if (!status_ || status_->font != font || status_->text != text || !(status_->room == room)) {
        status_ = KnownStatus{font, text, room, PlaceStatus(font, text, room)};
    }
    return status_->place;
}

// Laying a text out takes longer than the rest of a frame's listing, and the texts rarely
// change from one tick to the next: the last bounds of each are kept.
QRect FrameComposer::TextBounds(const QFont& font, const QRect& layout, int flags,
                                const QString& text) {
    for (const TextLayout& known : textLayouts_) {
        if (known.flags == flags && known.layout == layout && known.text == text &&
            known.font == font) {
            return known.bounds;
        }
    }
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    // Calligraphic strokes reach beyond the letters' boxes; the bounds allow for that.
    const QRect bounds = metrics.boundingRect(layout, flags, text)
                             .adjusted(-lineHeight, -lineHeight / 2, lineHeight, lineHeight / 2);
    if (textLayouts_.size() >= kKeptTextLayouts) {
        textLayouts_.erase(textLayouts_.begin());
    }
    textLayouts_.push_back({font, layout, flags, text, bounds});
    return bounds;
}

// The keyboard cursor's mark goes over everything else, so that no marble hides it; it waits
// while the board slides, and a finished game has no use for it.
void FrameComposer::ListCursor(Frame& f, const GameSession& s, const SpriteCache& c) {
    const CellPos cell = s.layout.cursorCell;
    const TurnPhase phase = s.turn.phase;
    if (!s.board.Inside(cell) || phase == TurnPhase::BoardIn || phase == TurnPhase::BoardOut ||
        phase == TurnPhase::GameOver) {
        return;
    }
    const QImage& mark = cursorMark_.For(c.cellMask, s.board.params.boardSize,
                                         s.layout.pictureWidth, s.layout.viewScale, cell);
    if (mark.isNull()) {
        return;
    }
    const QRect target(cursorMark_.TopLeft(), mark.size());
    f.items.push_back({&mark, mark.cacheKey(), target, 255, {}, 0, target, {}});
}

// Everything that differs between two frames, where it was and where it is.
QRegion FrameComposer::Changes(const Frame& before, const Frame& now) {
    QRegion changed;
    if (!(before.highlight == now.highlight)) {
        if (before.highlight) {
            changed += before.highlight->bounds;
        }
        if (now.highlight) {
            changed += now.highlight->bounds;
        }
    }
    const size_t common = std::min(before.items.size(), now.items.size());
    for (size_t i = 0; i < common; ++i) {
        if (!(before.items[i] == now.items[i])) {
            changed += before.items[i].bounds;
            changed += now.items[i].bounds;
        }
    }
    for (size_t i = common; i < before.items.size(); ++i) {
        changed += before.items[i].bounds;
    }
    for (size_t i = common; i < now.items.size(); ++i) {
        changed += now.items[i].bounds;
    }
    return changed;
}

// --- composing ---

// What the opaque middle of `cover` hides of each row of `band`.
HiddenColumns FrameComposer::CoverBand(const Item* cover, const QRect& band) {
    if (cover == nullptr) {
        return {};
    }
    blender_.OpaqueColumns(cover->target, *cover->picture, band.top(), band.bottom(), hidden_);
    return {band.top(), &hidden_};
}

void FrameComposer::RestoreBackground(const Frame& f, const QRect& r, SpriteCache& c,
                                      const HiddenColumns& hidden) {
    QImage& frame = c.frameBuffer;
    const QImage& background = c.background;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(frame.scanLine(y));
        const int from = y - f.scene.slideOffset;
        if (from < 0 || from >= background.height() || background.isNull()) {
            std::fill(row + r.left(), row + r.right() + 1, qRgb(0, 0, 0));
            continue;
        }
        const auto* source = reinterpret_cast<const QRgb*>(background.constScanLine(from));
        const int visible = std::clamp(background.width(), r.left(), r.right() + 1);
        // What the cover hides is overwritten by it anyway.
        hidden.Around(y, r.left(), r.right() + 1, [&](int x0, int x1) {
            const int end = std::min(x1, visible);
            if (end > x0) {
                std::memcpy(row + x0, source + x0, static_cast<size_t>(end - x0) * sizeof(QRgb));
            }
            std::fill(row + std::max(x0, end), row + x1, qRgb(0, 0, 0));
        });
    }
}

void FrameComposer::Brighten(const Highlight& h, const QRect& r, QImage& frame, int add,
                             const HiddenColumns& hidden) {
    const QRect area = r & h.square & QRect(QPoint(0, 0), frame.size());
    if (area.isEmpty()) {
        return;
    }
    const auto first = std::lower_bound(cellSpans_.begin(), cellSpans_.end(), area.top(),
                                        [](const Span& s, int y) { return s.y < y; });
    for (auto span = first; span != cellSpans_.end() && span->y <= area.bottom(); ++span) {
        auto* row = reinterpret_cast<uint32_t*>(frame.scanLine(span->y));
        const int x0 = std::max(span->x0, area.left());
        const int x1 = std::min(span->x1, area.right() + 1);
        if (x1 > x0) {
            hidden.Around(span->y, x0, x1, [&](int from, int to) {
                SpriteBlender::BrightenRow(row + from, to - from, add);
            });
        }
    }
}

// The sprite with an opaque middle, drawn opaque at its own width, that covers the most of a
// rectangle: where its middle is opaque, nothing drawn before it shows, so neither the
// background, the highlight nor the sprites beneath need go there. The last such sprite is often
// only a neighbour's edge reaching in, while the one that changed lies under it.
const FrameComposer::Item* FrameComposer::CoverOf(const std::vector<const Item*>& hits,
                                                  const QRect& rect) {
    const Item* cover = nullptr;
    int64_t most = 0;
    for (const Item* item : hits) {
        const Item& i = *item;
        if (i.opacity < 255 || !SpriteBlender::Handles(*i.picture) ||
            i.target.width() != i.picture->width()) {
            continue;
        }
        const QRect over = i.target & rect;
        const int64_t area = int64_t(over.width()) * over.height();
        if (area >= most && area > 0 && blender_.HasOpaquePixels(*i.picture)) {
            most = area;
            cover = item;
        }
    }
    return cover;
}

// Everything the pixels of `rect` are composed from, up to the texts: the background where it
// lies, the highlight and each sprite that reaches in.
FrameMemo::Key FrameComposer::MemoKey(const Frame& f, const QRect& rect, const SpriteCache& c,
                                      int add) const {
    FrameMemo::Key key(rect);
    key.Add(c.background.cacheKey());
    key.Add(f.scene.slideOffset);
    if (f.highlight && rect.intersects(f.highlight->square)) {
        key.Add(f.highlight->maskKey);
        key.Add((int64_t(f.highlight->cell.x) << 32) | uint32_t(f.highlight->cell.y));
        key.Add(f.highlight->square);
        key.Add(add);
    }
    for (const Item* item : hits_) {
        key.Add(item->pictureKey);
        key.Add(item->target);
        key.Add(item->opacity);
    }
    return key;
}

// Each rectangle of the changed region is composed from the background up on its own, so that
// every blend runs over plain rows; the painter is set up only for what the blender cannot
// draw. Texts close the list and are drawn last over the whole region at once, so each is laid
// out a single time.
void FrameComposer::Compose(const Frame& f, const QRegion& region, SpriteCache& c) {
    const auto firstText = std::find_if(f.items.begin(), f.items.end(),
                                        [](const Item& item) { return item.picture == nullptr; });
    std::optional<QPainter> painter;
    auto paint = [&]() -> QPainter& {
        if (!painter) {
            painter.emplace(&c.frameBuffer);
            if (c.statusFont) {
                painter->setFont(*c.statusFont);
            }
            painter->setPen(kTextColour);
        }
        return *painter;
    };
    const int add = c.highlightBrush.red() * kHighlightOpacity / 255;
    // While a marble waits for its target it bounces through the same heights again and again.
    const bool keep = f.scene.phase == TurnPhase::AwaitTarget;
    if (!keep) {
        memo_.Forget();
    }
    // Bands of rows small enough to stay in the cache from the background copy to the last blend.
    const int bandRows =
        std::max(8, kBandBytes / std::max(1, static_cast<int>(c.frameBuffer.bytesPerLine())));
    for (const QRect& rect : region) {
        hits_.clear();
        for (auto item = f.items.begin(); item != firstText; ++item) {
            if (rect.intersects(item->bounds) && !item->picture->isNull() &&
                item->target.width() > 0 && item->target.height() > 0) {
                hits_.push_back(&*item);
            }
        }
        std::optional<FrameMemo::Key> key;
        if (keep) {
            key = MemoKey(f, rect, c, add);
            if (memo_.Restore(*key, c.frameBuffer)) {
                continue;
            }
        }
        const Item* cover = CoverOf(hits_, rect);
        for (int top = rect.top(); top <= rect.bottom();) {
            const int bottom = std::min(rect.bottom(), (top / bandRows + 1) * bandRows - 1);
            const QRect band(QPoint(rect.left(), top), QPoint(rect.right(), bottom));
            top = bottom + 1;
            const HiddenColumns hidden = CoverBand(cover, band);
            RestoreBackground(f, band, c, hidden);
            if (f.highlight) {
                Brighten(*f.highlight, band, c.frameBuffer, add, hidden);
            }
            bool underCover = cover != nullptr;
            for (const Item* item : hits_) {
                const QImage& picture = *item->picture;
                underCover = underCover && item != cover;
                if (!band.intersects(item->bounds)) {
                    continue;
                }
                // Whatever lies under the cover is overwritten by it.
                const HiddenColumns& under = underCover ? hidden : kNothingHidden;
                if (!SpriteBlender::Handles(picture)) {
                    QPainter& p = paint();
                    p.setClipRect(band);
                    p.setOpacity(item->opacity / 255.0);
                    p.drawImage(item->target, picture);
                } else if (item->target.size() == picture.size()) {
                    blender_.Blend(c.frameBuffer, item->target.topLeft(), picture, item->opacity,
                                   band, under);
                } else {
                    blender_.BlendScaled(c.frameBuffer, item->target, picture, item->opacity, band,
                                         under);
                }
            }
        }
        if (key) {
            memo_.Keep(std::move(*key), c.frameBuffer);
        }
    }
    for (auto item = firstText; item != f.items.end(); ++item) {
        if (!region.intersects(item->bounds)) {
            continue;
        }
        if (item->picture != nullptr) {
            QPainter& p = paint();
            p.setClipRegion(region);
            p.setOpacity(item->opacity / 255.0);
            p.drawImage(item->target, *item->picture);
            continue;
        }
        const QImage& text = TextPicture(*item, c);
        for (const QRect& r : region) {
            blender_.Blend(c.frameBuffer, item->bounds.topLeft(), text, 255, r);
        }
    }
}

// Laying out and rasterising a text costs more than blending it: each text is drawn once into
// a clear picture of its bounds, and that picture is blended as long as the text stays.
const QImage& FrameComposer::TextPicture(const Item& item, const SpriteCache& c) {
    const QFont font = item.font ? *item.font : c.statusFont ? *c.statusFont : QFont();
    for (const TextImage& known : textImages_) {
        if (known.flags == item.flags && known.target == item.target &&
            known.bounds == item.bounds && known.text == item.text && known.font == font) {
            return known.image;
        }
    }
    if (textImages_.size() >= kKeptTextLayouts) {
        textImages_.erase(textImages_.begin());
    }
    QImage image(item.bounds.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(kTextColour);
        p.drawText(item.target.translated(-item.bounds.topLeft()), item.flags, item.text);
    }
    textImages_.push_back({font, item.target, item.flags, item.text, item.bounds, image});
    return textImages_.back().image;
}

} // namespace orvi
