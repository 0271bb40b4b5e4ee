#include "FramePainter.h"

#include "GemGeometry.h"
#include "PickCell.h"

#include <algorithm>

namespace orvi {

namespace {

constexpr int kShadowOpacity = 180;
constexpr double kShadowShift = 0.30000001192092896; // of the gem's width, to the left
constexpr int kHighlightOpacity = 128;
constexpr int kTextRightMargin = 15;
constexpr int kSwingLimit = 50;
const QColor kTextColour(253, 255, 211);

bool IsHighlightPhase(TurnPhase phase) {
    return phase == TurnPhase::Idle || phase == TurnPhase::AwaitTarget;
}

void Blend(QPainter& p, const QImage& picture, const QRect& target, int opacity) {
    if (picture.isNull() || target.width() <= 0 || target.height() <= 0) {
        return;
    }
    p.setOpacity(opacity / 255.0);
    if (target.size() == picture.size()) {
        p.drawImage(target.topLeft(), picture);
    } else {
        p.drawImage(target, picture);
    }
}

// The row's drawing size, or the gem's own size while it travels.
int GemExtent(const CGem& gem, const SpriteCache& c) {
    if (gem.state == AnimState::Moving) {
        return gem.size;
    }
    return c.gemPictures[gem.value - 1][gem.y].width();
}

int GemHeight(const CGem& gem, int extent) {
    return gem.state == AnimState::Moving ? extent : static_cast<int>(gem.scale * extent);
}

bool Drawable(const CGem& gem) {
    return gem.value >= 1 && gem.value <= kLookCount && gem.y >= 0 && gem.y < kGridSide;
}

} // namespace

bool FramePainter::PaintBoard(const GameSession& session, SpriteCache& cache, int bestScore,
                              const ViewStrings& strings) {
    if (session.turn.slideOffset == -1 || cache.frameBuffer.isNull()) {
        return false;
    }
    QPainter p(&cache.frameBuffer);
    DrawBackground(p, session, cache);
    if (IsHighlightPhase(session.turn.phase)) {
        p.end();
        DrawHighlight(session, cache);
        p.begin(&cache.frameBuffer);
    }
    if (session.turn.phase != TurnPhase::BoardIn) {
        DrawShadows(p, session, cache);
    }
    DrawPreview(p, session, cache);
    if (session.turn.phase != TurnPhase::BoardIn) {
        DrawGems(p, session, cache);
    }
    DrawTexts(p, session, cache, bestScore, strings);
    return true;
}

void FramePainter::DrawBackground(QPainter& p, const GameSession& s, const SpriteCache& c) {
    const int w = s.layout.pictureWidth;
    const int slide = s.turn.slideOffset;
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (slide > 0) {
        p.fillRect(QRect(0, 0, w, slide), Qt::black);
    }
    if (!c.background.isNull()) {
        p.drawImage(QPoint(0, slide), c.background);
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

const std::vector<int>& FramePainter::HoveredCellRegion(const QImage& mask, QPoint seed) {
    const int w = mask.width();
    const int h = mask.height();
    const auto* bits = reinterpret_cast<const QRgb*>(mask.constBits());
    const int seedIndex = seed.y() * w + seed.x();
    if (regionMaskKey_ == mask.cacheKey() &&
        std::binary_search(region_.begin(), region_.end(), seedIndex)) {
        return region_;
    }
    regionMaskKey_ = mask.cacheKey();
    region_.clear();
    // A four-way fill of everything that is not gap colour, from the pointer outwards.
    std::vector<char> seen(static_cast<size_t>(w) * h, 0);
    std::vector<int> open{seedIndex};
    seen[seedIndex] = 1;
    while (!open.empty()) {
        const int i = open.back();
        open.pop_back();
        region_.push_back(i);
        const int x = i % w;
        const int y = i / w;
        const int neighbours[4] = {x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, y > 0 ? i - w : -1,
                                   y + 1 < h ? i + w : -1};
        for (const int n : neighbours) {
            if (n >= 0 && !seen[n] && (bits[n] & 0xFFFFFF) != kMaskGap) {
                seen[n] = 1;
                open.push_back(n);
            }
        }
    }
    std::sort(region_.begin(), region_.end());
    return region_;
}

// The hovered cell brightens by adding the grey of the highlight brush at half strength; the
// effect is confined to a square of two cell widths around the pointer.
void FramePainter::DrawHighlight(const GameSession& s, SpriteCache& c) {
    const QImage& mask = c.cellMask;
    const PixelPoint hp = s.layout.hoverPoint;
    if (mask.isNull() || hp.x < 0 || hp.y < 0 || hp.x >= mask.width() || hp.y >= mask.height()) {
        return;
    }
    const QImage mask32 =
        mask.format() == QImage::Format_RGB32 ? mask : mask.convertToFormat(QImage::Format_RGB32);
    if ((mask32.pixel(hp.x, hp.y) & 0xFFFFFF) != kMaskCell) {
        return;
    }
    const int pw = s.layout.pictureWidth;
    const int ph = s.layout.pictureHeight;
    const int cell = s.board.boardSize > 0 ? pw / s.board.boardSize : 0;
    int x0 = hp.x - cell;
    int y0 = hp.y - cell;
    const int w = x0 + 2 * cell > pw ? pw - x0 : 2 * cell;
    const int h = y0 + 2 * cell > ph ? ph - y0 : 2 * cell;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    const QRect square(x0, y0, w, h);

    const int add = c.highlightBrush.red() * kHighlightOpacity / 255;
    const int mw = mask32.width();
    QImage& frame = c.frameBuffer;
    for (const int i : HoveredCellRegion(mask32, QPoint(hp.x, hp.y))) {
        const int x = i % mw;
        const int y = i / mw;
        if (!square.contains(x, y) || x >= frame.width() || y >= frame.height()) {
            continue;
        }
        auto* px = reinterpret_cast<QRgb*>(frame.scanLine(y)) + x;
        const int r = std::min(255, qRed(*px) + add);
        const int g = std::min(255, qGreen(*px) + add);
        const int b = std::min(255, qBlue(*px) + add);
        *px = qRgb(r, g, b);
    }
}

void FramePainter::DrawShadows(QPainter& p, const GameSession& s, const SpriteCache& c) {
    for (const CGem& gem : s.gems) {
        if (!Drawable(gem)) {
            continue;
        }
        const int e = GemExtent(gem, c);
        const int sh = GemHeight(gem, e);
        const int opacity = static_cast<int>(gem.alpha * kShadowOpacity);
        QRect target;
        if (gem.state == AnimState::Spawned) {
            CGem home = gem;
            PlaceGem(home, s.board.boardSize, s.layout.viewScale);
            const int lift = home.top - gem.top;
            target =
                QRect(static_cast<int>(gem.left - kShadowShift * e - 0.5 * lift), gem.top, e, sh);
        } else {
            target = QRect(static_cast<int>(gem.left - kShadowShift * e), gem.top + e - sh, e, sh);
        }
        Blend(p, c.shadowPictures[gem.y], target, opacity);
    }
}

void FramePainter::DrawPreview(QPainter& p, const GameSession& s, const SpriteCache& c) {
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
            Blend(p, picture, QRect(QPoint(x, 0), picture.size()), opacity);
        }
        x += side;
    }
}

void FramePainter::DrawGems(QPainter& p, const GameSession& s, const SpriteCache& c) {
    // Falling and rising gems pass in front of all others.
    for (const bool spawnedPass : {false, true}) {
        for (const CGem& gem : s.gems) {
            if (!Drawable(gem) || (gem.state == AnimState::Spawned) != spawnedPass) {
                continue;
            }
            const int look = gem.value - 1;
            const int e = GemExtent(gem, c);
            const int sh = GemHeight(gem, e);
            const QImage& picture = gem.state == AnimState::Hovered ? c.litGemPictures[look][gem.y]
                                                                    : c.gemPictures[look][gem.y];
            Blend(p, picture, QRect(gem.left, gem.top + e - sh, e, sh),
                  static_cast<int>(gem.alpha * 255));
        }
    }
}

void FramePainter::DrawTexts(QPainter& p, const GameSession& s, const SpriteCache& c, int bestScore,
                             const ViewStrings& strings) {
    p.setOpacity(1.0);
    if (c.statusFont) {
        p.setFont(*c.statusFont);
    }
    p.setPen(kTextColour);
    const int right = s.layout.pictureWidth - kTextRightMargin;
    const int flags = Qt::AlignTop | Qt::TextDontClip;
    const QRect line(0, 0, right, 0);
    const std::optional<QString>& pattern = s.board.hard != 0 ? strings.statusHard : strings.status;
    if (pattern) {
        const int values[4] = {bestScore, s.board.score, s.board.lastPoints, s.board.jokers};
        p.drawText(line, flags | Qt::AlignRight, FormatStatus(*pattern, values));
    }
    if (s.turn.phase == TurnPhase::GameOver) {
        p.drawText(line, flags | Qt::AlignHCenter, strings.gameOver.value_or(QString()));
    } else if (s.turn.preview.empty() && s.board.CanUseJoker()) {
        p.drawText(QRect(swingOffset_, 0, right - swingOffset_, 0), flags | Qt::AlignHCenter,
                   strings.jokerHint.value_or(QString()));
        swingOffset_ += swingStep_;
        if (swingOffset_ > kSwingLimit || swingOffset_ < -kSwingLimit) {
            swingStep_ = -swingStep_;
        }
    }
}

void FramePainter::EraseMargins(QPainter& painter, QSize client, QSize picture) {
    const int cw = client.width();
    const int ch = client.height();
    const int w = picture.width();
    const int h = picture.height();
    painter.fillRect(QRect(0, 0, (cw - w) / 2, ch), Qt::black);
    painter.fillRect(QRect((cw + w) / 2, 0, cw, ch), Qt::black);
    painter.fillRect(QRect(0, 0, cw, (ch - h) / 2), Qt::black);
    painter.fillRect(QRect(0, (ch + h) / 2, cw, ch), Qt::black);
}

} // namespace orvi
