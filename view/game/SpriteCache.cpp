#include "SpriteCache.h"

#include "AssetCatalogue.h"
#include "GemGeometry.h"
#include "PictureLoader.h"
#include "SymbolEngraver.h"

#include <QFontMetrics>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace orvi {

namespace {

// The most cores the marble pictures are made on at once.
constexpr int kMarbleCores = 4;
constexpr double kFontHeight = 100; // design pixels, the whole line including descent

const QString kLatinFace = QStringLiteral("Pristina");
const QString kCyrillicFace = QStringLiteral("Monotype Corsiva");
// A free calligraphic face with Latin and Cyrillic, installed with the game.
const QString kSubstituteFace = QStringLiteral("Z003");

// A font whose whole line (ascent plus descent) is `height` pixels.
std::optional<QFont> MakeFont(const QString& face, int height) {
    if (height <= 0) {
        return std::nullopt;
    }
    QFont font(face);
    font.setWeight(QFont::Normal);
    font.setPixelSize(height);
    const int line = QFontMetrics(font).height();
    if (line <= 0) {
        return std::nullopt;
    }
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(height * double(height) / line))));
    return font;
}

// A premultiplied picture scaled by a constant opacity, as blending would scale it.
QImage WithOpacity(const QImage& picture, int opacity) {
    if (picture.format() != QImage::Format_ARGB32_Premultiplied) {
        return picture;
    }
    QImage faded = picture.copy();
    for (int y = 0; y < faded.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(faded.scanLine(y));
        for (int x = 0; x < faded.width(); ++x) {
            const QRgb p = row[x];
            row[x] = qRgba(qRed(p) * opacity / 255, qGreen(p) * opacity / 255,
                           qBlue(p) * opacity / 255, qAlpha(p) * opacity / 255);
        }
    }
    return faded;
}

} // namespace

QString StatusFontFace(Language language) {
    return language == Language::Russian ? kCyrillicFace : kLatinFace;
}

void InstallFontSubstitutes() {
    QFont::insertSubstitution(kLatinFace, kSubstituteFace);
    QFont::insertSubstitution(kCyrillicFace, kSubstituteFace);
}

bool SpriteCache::Rebuild(int width, int height, float viewScale, int boardSize,
                          const QString& fontFace) {
    const int fontHeight = static_cast<int>(viewScale * kFontHeight);
    statusFont = MakeFont(fontFace, fontHeight);
    const bool fontMade = statusFont.has_value() || fontHeight <= 0;

    background = LoadPicture(assets::BoardPicture(boardSize), PictureType::Jpeg, width, height);
    cellMask = LoadPicture(assets::CellMask(boardSize), PictureType::Gif, width, height);
    if (width <= 0 || height <= 0) {
        frameBuffer = QImage();
    } else if (newFrame) {
        frameBuffer = newFrame(QSize(width, height));
    } else {
        frameBuffer = QImage(width, height, QImage::Format_RGB32);
    }
    if (!frameBuffer.isNull()) {
        frameBuffer.fill(Qt::black);
    }

    RebuildMarbles(viewScale, boardSize);
    const QImage shadow = DecodePicture(assets::kShadow, PictureType::Bitmap);
    for (int row = 0; row < boardSize; ++row) {
        const int side = RowGemSize(boardSize, row, viewScale);
        shadowPictures[row] = FitPicture(shadow, PictureType::Bitmap, side, side);
        restingShadows[row] = WithOpacity(shadowPictures[row], kShadowOpacity);
    }
    return fontMade;
}

void SpriteCache::RebuildMarbles(float viewScale, int boardSize) {
    // The looks are independent of each other: a few cores share them, each taking the next
    // look left, so that cutting the symbols costs a resize no more than a fraction of a frame.
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int look = next++; look < kLookCount; look = next++) {
            RebuildLook(look, viewScale, boardSize);
        }
    };
    const int helpers =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMarbleCores) - 1;
    std::vector<std::jthread> others;
    for (int i = 0; i < helpers; ++i) {
        others.emplace_back(work);
    }
    work();
}

// The marble is decoded once and scaled to every row of the board; the symbol is cut at the size
// it is shown, and shaded alike on the plain and the lit picture, so that it keeps its look when
// the marble lights up.
void SpriteCache::RebuildLook(int look, float viewScale, int boardSize) {
    const QImage normal = DecodePicture(assets::kNormalMarbles[look], PictureType::Bitmap);
    const QImage bright = DecodePicture(assets::kBrightMarbles[look], PictureType::Bitmap);
    const auto place = [&](int side, QImage& plain, QImage* lit) {
        plain = FitPicture(normal, PictureType::Bitmap, side, side);
        QImage litPlain = lit ? FitPicture(bright, PictureType::Bitmap, side, side) : QImage();
        if (symbolsShown) {
            const QImage symbol = SymbolEngraver::Coverage(look, side);
            const double luma = SymbolEngraver::LumaUnder(plain, symbol);
            plain = SymbolEngraver::Engrave(plain, symbol, luma);
            litPlain = SymbolEngraver::Engrave(litPlain, symbol, luma);
        }
        if (lit) {
            *lit = std::move(litPlain);
        }
    };
    for (int row = 0; row < boardSize; ++row) {
        const int side = RowGemSize(boardSize, row, viewScale);
        place(side, gemPictures[look][row], &litGemPictures[look][row]);
    }
    place(static_cast<int>(viewScale * kPreviewSide), previewPictures[look], nullptr);
}

} // namespace orvi
