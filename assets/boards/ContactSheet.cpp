#include "ContactSheet.h"

#include "AssetCatalogue.h"
#include "GemGeometry.h"
#include "PictureScale.h"
#include "ShadowPainter.h"

#include <QImageWriter>
#include <QPainter>
#include <QRadialGradient>

namespace orvi::boards {

namespace {

constexpr QRgb kOutline = 0xFFFF30FF;
constexpr QRgb kGemFrame = 0xFFFFE020;
constexpr int kCropWidth = 800;
constexpr int kCropHeight = 600;
constexpr int kToolbarZoom = 4;
constexpr int kSheetGap = 16;
// Quick zlib settings: the sheets are rewritten on every change of the painters.
constexpr int kPngQuality = 80;

// Replaces a file already at the path but does not create its folder, which must exist beforehand.
bool Save(const QImage& image, const std::string& path) {
    QImageWriter writer(QString::fromStdString(path), "png");
    writer.setQuality(kPngQuality);
    return writer.write(image);
}

std::string Name(const std::string& dir, const std::string& stem, int boardSize) {
    return dir + "/" + stem + "_" + std::to_string(boardSize) + ".png";
}

// A pixel is outline when it lies inside the mask and at least one of its four direct neighbours
// does not. Everything beyond the picture reads as 0, so a mask that runs up to the border is
// closed there too. The mask must hold kDesignWidth x kDesignHeight values, row after row.
bool IsOutline(const std::vector<uint8_t>& mask, int x, int y) {
    const auto at = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= kDesignWidth || py >= kDesignHeight) {
            return uint8_t{0};
        }
        return mask[static_cast<size_t>(py) * kDesignWidth + px];
    };
    return at(x, y) != 0 &&
           (at(x - 1, y) == 0 || at(x + 1, y) == 0 || at(x, y - 1) == 0 || at(x, y + 1) == 0);
}

void DrawGemFrames(QImage& sheet, int boardSize) {
    QPainter p(&sheet);
    p.setPen(QColor::fromRgba(kGemFrame));
    for (int row = 0; row < boardSize; ++row) {
        for (int col = 0; col < boardSize; ++col) {
            CGem gem = CGem::AtCell(1, {col, row}, AnimState::Resting);
            PlaceGem(gem, boardSize, 1.0f);
            // The outline drawn by drawRect reaches one pixel past the width it is given, so size
            // - 1 keeps the frame within the gem's square: left 10 and size 40 mark columns 10 to
            // 49.
            p.drawRect(gem.left, gem.top, gem.size - 1, gem.size - 1);
        }
    }
}

// A plain grey ball lit from the upper right, standing in for a marble of the given side.
void DrawStandIn(QPainter& p, const QRect& square) {
    const double r = assets::kMarbleRadius / assets::kMarbleSide * square.width();
    // QRect::center rounds to whole pixels, which would put an even-sided ball half a pixel or
    // more off. For left 10 and width 40 QRectF gives 30, QRect 29.
    const QPointF centre = QRectF(square).center();
    // The highlight sits about 0.53 r from the centre, so a gradient radius of 1.5 r brings the
    // darkest stop almost exactly to the opposite rim.
    QRadialGradient shade(centre + QPointF(0.35 * r, -0.4 * r), 1.5 * r);
    shade.setColorAt(0.0, QColor(0xF0, 0xF0, 0xF4));
    shade.setColorAt(0.45, QColor(0x90, 0x94, 0xA0));
    shade.setColorAt(1.0, QColor(0x20, 0x22, 0x28));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(centre, r, r);
}

// Every cell holds a stand-in marble with its shadow, drawn the way the game draws resting gems:
// the shadow squeezed into the gem's square, moved to the left and laid at 180 / 255.
void DrawRestingGems(QImage& sheet, int boardSize) {
    constexpr double kShadowOpacity = 180.0 / 255.0;
    const QImage shadow = ContactSheet::ToImage(ShadowPainter::Paint());
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    for (int row = 0; row < boardSize; ++row) {
        const int e = RowGemSize(boardSize, row, 1.0f);
        // One size serves the whole row, so the shadow is scaled once here and not for each gem.
        const QImage squeezed = NearestScale(shadow, e, e);
        for (int col = 0; col < boardSize; ++col) {
            CGem gem = CGem::AtCell(1, {col, row}, AnimState::Resting);
            PlaceGem(gem, boardSize, 1.0f);
            p.setOpacity(kShadowOpacity);
            // The shadow goes down before its own marble, which must cover it. As columns run left
            // to right, a shadow reaching into the left neighbour's square falls on the marble
            // already drawn there.
            p.drawImage(static_cast<int>(gem.left - assets::kShadowShift * e), gem.top, squeezed);
            p.setOpacity(1.0);
            DrawStandIn(p, QRect(gem.left, gem.top, e, e));
        }
    }
}

// Lays a strip over a toolbar face, as the toolbar draws it.
QImage OverFace(const QImage& strip, QColor face, int zoom) {
    QImage out(strip.width() * zoom, strip.height() * zoom, QImage::Format_RGB32);
    out.fill(face);
    QPainter p(&out);
    // Without smoothing each strip pixel becomes a crisp block of zoom x zoom pixels, so single
    // pixels can be judged.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(out.rect(), strip);
    return out;
}

} // namespace

// Copies the 32-bit values as they are, without multiplying colour by alpha, so they must already
// be premultiplied. The shadow meets this, as its colour is 0 at every alpha.
QImage ContactSheet::ToImage(const assets::BitmapFile& bmp) {
    QImage image(bmp.width, bmp.height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
            image.setPixel(x, y, bmp.At(x, y));
        }
    }
    return image;
}

bool ContactSheet::WriteBoard(const std::string& dir, int boardSize, const BoardPicture& board) {
    // A deep copy: the half-size picture, the crop and the resting board below are still taken
    // from the unmarked original.
    QImage sheet = board.picture.copy();
    for (int y = 0; y < kDesignHeight; ++y) {
        for (int x = 0; x < kDesignWidth; ++x) {
            if (IsOutline(board.mask, x, y)) {
                sheet.setPixel(x, y, kOutline);
            }
        }
    }
    DrawGemFrames(sheet, boardSize);
    const QImage half = AreaAverageScale(board.picture, kDesignWidth / 2, kDesignHeight / 2);
    // The crop starts at the left border and ends 40 pixels above the bottom one.
    const QImage crop =
        board.picture.copy(0, kDesignHeight - kCropHeight - 40, kCropWidth, kCropHeight);
    QImage resting = board.picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    DrawRestingGems(resting, boardSize);
    // The first failed save skips the ones after it, while sheets already written stay on disk.
    return Save(sheet, Name(dir, "board", boardSize)) &&
           Save(resting, Name(dir, "board_resting", boardSize)) &&
           Save(AreaAverageScale(resting, kDesignWidth / 2, kDesignHeight / 2),
                Name(dir, "board_resting_half", boardSize)) &&
           Save(half, Name(dir, "board_half", boardSize)) &&
           Save(crop, Name(dir, "board_crop", boardSize));
}

bool ContactSheet::WriteToolbar(const std::string& dir, const QImage& normal,
                                const QImage& greyed) {
    const QColor light(0xEF, 0xEF, 0xEF);
    const QColor dark(0x35, 0x37, 0x3A);
    const int w = normal.width() * kToolbarZoom;
    const int h = normal.height() * kToolbarZoom;
    // Four enlarged strips stacked, then two rows at full size, each followed by a gap. A strip 16
    // pixels high needs 4 * (64 + 16) + 2 * (16 + 16) = 384. Both strips are laid out by the size
    // of the normal one, so they should match.
    QImage sheet(w, 4 * (h + kSheetGap) + 2 * (normal.height() + kSheetGap), QImage::Format_RGB32);
    sheet.fill(QColor(0x80, 0x80, 0x80));
    QPainter p(&sheet);
    int y = 0;
    for (const QImage* strip : {&normal, &greyed}) {
        for (const QColor& face : {light, dark}) {
            p.drawImage(0, y, OverFace(*strip, face, kToolbarZoom));
            y += h + kSheetGap;
        }
    }
    p.drawImage(0, y, OverFace(normal, light, 1));
    p.drawImage(normal.width() + kSheetGap, y, OverFace(greyed, light, 1));
    y += normal.height() + kSheetGap;
    p.drawImage(0, y, OverFace(normal, dark, 1));
    p.drawImage(normal.width() + kSheetGap, y, OverFace(greyed, dark, 1));
    p.end();
    return Save(sheet, dir + "/toolbar.png");
}

bool ContactSheet::WriteShadow(const std::string& dir, const QImage& shadow) {
    const int side = shadow.height();
    const int shift = static_cast<int>(assets::kShadowShift * side);
    // Room for the shadow, its squeezed copy and the copy under a marble, with a gap around each.
    // A 224 x 180 shadow puts the last copy at x = 452, and its marble ends at 632 + shift, one
    // gap before the right border.
    QImage sheet(shadow.width() + 2 * side + shift + kSheetGap * 4, side + kSheetGap * 2,
                 QImage::Format_RGB32);
    sheet.fill(QColor(0x8A, 0x88, 0x84));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(kSheetGap, kSheetGap, shadow);
    const QImage squeezed = NearestScale(shadow, side, side);
    int x = shadow.width() + 2 * kSheetGap;
    p.drawImage(x, kSheetGap, squeezed);
    // As a resting gem shows it: under a stand-in marble, moved to the left, at 180 / 255.
    x += side + kSheetGap;
    p.setOpacity(180.0 / 255.0);
    p.drawImage(x, kSheetGap, squeezed);
    p.setOpacity(1.0);
    // Moving the marble right by the shift gives the same relative position as moving the shadow
    // left, and keeps the shadow clear of the copy beside it.
    DrawStandIn(p, QRect(x + shift, kSheetGap, side, side));
    p.end();
    return Save(sheet, dir + "/shadow.png");
}

} // namespace orvi::boards
