#pragma once

#include "CursorMark.h"
#include "FrameMemo.h"
#include "GameSession.h"
#include "RefusalMark.h"
#include "SpriteBlender.h"
#include "SpriteCache.h"
#include "StatusPlacement.h"
#include "ViewStrings.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <optional>
#include <vector>

namespace orvi {

// Composes the frames of the board picture from the sprite cache and the game's state, and
// keeps the sway of the joker hint from frame to frame: the painter's workings.
//
// Each frame is first listed as the pictures and texts it draws, in drawing order. Only the
// parts of the picture where that list differs from the previous frame's are composed again,
// from the background up, so a frame is always exactly what composing it whole would give.
class FrameComposer {
public:
    // Brings cache.frameBuffer up to date with the game; returns the part of the picture that
    // changed (empty when the frame is the same as the last one), or nothing when there is
    // nothing to show yet.
    std::optional<QRegion> PaintBoard(const GameSession& session, SpriteCache& cache, int bestScore,
                                      const ViewStrings& strings);
    // Forgets the previous frame and every part kept of earlier ones, so that the next frame is
    // composed whole.
    void Invalidate() {
        previous_.reset();
        memo_.Forget();
    }

    int SwingOffset() const { return swingOffset_; }
    // How many rectangles of frames were copied from earlier ones instead of composed.
    int RectsRestored() const { return memo_.Restored(); }

private:
    // One picture or one text of a frame.
    struct Item {
        const QImage* picture = nullptr;
        qint64 pictureKey = 0;
        QRect target;
        int opacity = 255;
        QString text;
        int flags = 0;
        QRect bounds;              // every pixel the item can touch
        std::optional<QFont> font; // a text's, when not the board font

        bool operator==(const Item& o) const {
            return pictureKey == o.pictureKey && target == o.target && opacity == o.opacity &&
                   text == o.text && flags == o.flags && bounds == o.bounds && font == o.font;
        }
    };

    // The lit cell's brightening: the cell's pixels inside a square around the pointer.
    struct Highlight {
        qint64 maskKey = 0;
        CellPos cell{-1, -1};
        QRect square;
        QRect bounds;

        bool operator==(const Highlight& o) const {
            return maskKey == o.maskKey && cell == o.cell && square == o.square;
        }
    };

    // Everything a frame shows besides the gems: while it stays the same, a frame differs from
    // the last one only where a gem record changed.
    struct Scene {
        QSize size;
        qint64 backgroundKey = 0;
        qint64 bufferKey = 0;
        qint64 picturesKey = 0;
        qint64 cellMaskKey = 0;
        QRgb highlightBrush = 0;
        int slideOffset = 0;
        TurnPhase phase = TurnPhase::Idle;
        int boardSize = 0;
        float viewScale = 0;
        int pictureWidth = 0;
        int pictureHeight = 0;
        PixelPoint hoverPoint;
        CellPos litCell;
        CellPos cursorCell;
        bool previewShown = false;
        float previewAlpha = 0;
        std::vector<int32_t> preview;
        bool jokerHint = false;
        bool hard = false;
        int values[4] = {};
        std::optional<QFont> font;
        std::optional<QString> status;
        std::optional<QString> gameOver;
        CellPos refusalCell;
        bool refusalOnGem = false;
        int refusalOpacity = 0;

        bool operator==(const Scene& o) const;
    };

    // What a frame is made of.
    struct Frame {
        Scene scene;
        std::optional<Highlight> highlight;
        std::vector<Item> items;
        GemList gems;              // the records the items were listed from
        std::vector<int> shadowAt; // per record, the index of its shadow's item, or -1
        std::vector<int> gemAt;    // per record, the index of its own item, or -1
    };

    static void TakeScene(Scene& scene, const GameSession& s, const SpriteCache& c, int bestScore,
                          const ViewStrings& strings);
    std::optional<QRegion> ChangedGems(const GameSession& s, const SpriteCache& c);
    static bool StretchedInPlace(const Item& before, const Item& now);
    QRegion ChangedLines(const Item& before, const Item& now);
    void ListFrame(Frame& f, const GameSession& s, SpriteCache& c, int bestScore,
                   const ViewStrings& strings);
    static Item ShadowItem(const CGem& gem, const GameSession& s, const SpriteCache& c);
    static Item GemItem(const CGem& gem, const SpriteCache& c);
    std::optional<Highlight> ListHighlight(const GameSession& s, const SpriteCache& c);
    void ListShadows(Frame& f, const GameSession& s, const SpriteCache& c);
    void ListPreview(Frame& f, const GameSession& s, const SpriteCache& c);
    void ListGems(Frame& f, const GameSession& s, const SpriteCache& c);
    void ListRefusedTile(Frame& f, const GameSession& s, const SpriteCache& c);
    void ListRefusedGem(Frame& f, const GameSession& s, const SpriteCache& c);
    void ListTexts(Frame& f, const GameSession& s, const SpriteCache& c, int bestScore,
                   const ViewStrings& strings);
    const std::vector<QRect>& CentredTexts(const QFont& font, int right, bool hard,
                                           const ViewStrings& strings);
    const std::optional<StatusPlace>& StatusAt(const QFont& font, const QString& text,
                                               const StatusRoom& room);
    QRect TextBounds(const QFont& font, const QRect& layout, int flags, const QString& text);
    void ListCursor(Frame& f, const GameSession& s, const SpriteCache& c);
    static QRegion Changes(const Frame& before, const Frame& now);
    void Compose(const Frame& f, const QRegion& region, SpriteCache& c);
    FrameMemo::Key MemoKey(const Frame& f, const QRect& rect, const SpriteCache& c, int add) const;
    void RestoreBackground(const Frame& f, const QRect& r, SpriteCache& c,
                           const HiddenColumns& hidden);
    void Brighten(const Highlight& h, const QRect& r, QImage& frame, int add,
                  const HiddenColumns& hidden);
    HiddenColumns CoverBand(const Item* cover, const QRect& band);
    const Item* CoverOf(const std::vector<const Item*>& hits, const QRect& rect);
    void FindCell(const QImage& mask, CellPos cell, QPoint seed);

    // The bounds of the texts laid out lately: status, game over and the swaying hint's last.
    struct TextLayout {
        QFont font;
        QRect layout;
        int flags = 0;
        QString text;
        QRect bounds;
    };
    static constexpr size_t kKeptTextLayouts = 4;
    std::vector<TextLayout> textLayouts_;

    // The texts drawn lately, each as a picture of its bounds.
    struct TextImage {
        QFont font;
        QRect target;
        int flags = 0;
        QString text;
        QRect bounds;
        QImage image;
    };
    const QImage& TextPicture(const Item& item, const SpriteCache& c);
    std::vector<TextImage> textImages_;

    // The status's last place, found again only for another text, font or room.
    struct KnownStatus {
        QFont font;
        QString text;
        StatusRoom room;
        std::optional<StatusPlace> place;
    };
    std::optional<KnownStatus> status_;
    struct KnownCentred {
        QFont font;
        int right = 0;
        QString gameOver;
        QString hint;
        std::vector<QRect> rects;
    };
    KnownCentred centred_;

    int swingOffset_ = 0;
    int swingStep_ = 1;
    std::optional<Frame> previous_;
    CursorMark cursorMark_;
    RefusalMark refusalMark_;
    Frame spare_; // the frame before the last, kept for its storage
    Scene scene_;
    SpriteBlender blender_;
    FrameMemo memo_;
    std::vector<size_t> touched_;             // the gem records that changed since the last frame
    std::vector<const Item*> hits_;           // the items that reach the rectangle being composed
    std::vector<QRect> runs_;                 // the changed lines of a stretched sprite
    std::vector<std::pair<int, int>> hidden_; // what the cover hides of each row of a band

    // The lit cell, as runs of pixels per row of the mask; the flood fill is only redone when
    // another cell is lit.
    struct Span {
        int y;
        int x0;
        int x1; // one past the last pixel
    };
    std::vector<Span> cellSpans_;
    qint64 cellMaskKey_ = 0;
    CellPos cellShown_{-1, -1};
};

} // namespace orvi
