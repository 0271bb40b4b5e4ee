#include "GemGeometry.h"
#include "LanguageModule.h"
#include "ModuleFolder.h"
#include "ModuleIds.h"
#include "SpriteCache.h"
#include "StatusPlacement.h"
#include "ViewStrings.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <map>

using namespace orvi;
using namespace orvi::lang;

namespace {

// The texts are drawn on a picture 1920 wide, at scale 1, right-aligned 15 pixels from the edge.
constexpr int kWidth = 1920;
constexpr int kHeight = 600; // the texts and the far rows all lie above this
constexpr int kRightMargin = 15;
constexpr int kFarRows = 3;
constexpr int kPreviewCount = 3; // every preset but the small board adds three marbles a turn
constexpr int kSwingLimit = 51;
// A long game: four-digit scores, a long line just removed, jokers held back.
constexpr int kValues[4] = {9999, 9999, 99, 9};

QImage Blank() {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The pixels a text covers, drawn as the board draws its texts.
QImage TextInk(const QFont& font, const QString& text, const QRect& layout, int flags) {
    QImage ink = Blank();
    QPainter p(&ink);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(layout, flags, text);
    return ink;
}

QRect CentredLine(int left) {
    return QRect(left, 0, kWidth - kRightMargin - left, 0);
}

constexpr int kCentred = Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip;

// The picture's room for the status, as the board gives it for these pictures and texts.
StatusRoom Room(const SpriteCache& cache, int boardSize, const QFont& font, const QString& gameOver,
                const QString& hint) {
    StatusRoom room;
    room.pictureWidth = kWidth;
    room.pictureHeight = kHeight;
    room.viewScale = 1.0f;
    room.boardSize = boardSize;
    room.previewCount = kPreviewCount;
    room.previewSide = cache.previewPictures[0].width();
    room.centredTexts.push_back(TextInkBounds(font, CentredLine(0), kCentred, gameOver));
    for (const int swing : {-kSwingLimit - 1, kSwingLimit + 1}) {
        room.centredTexts.push_back(TextInkBounds(font, CentredLine(swing), kCentred, hint));
    }
    return room;
}

// The pixels of the marbles of the far rows, every cell filled, and of the preview above them.
QImage MarbleInk(const SpriteCache& cache, int boardSize) {
    QImage ink = Blank();
    QPainter p(&ink);
    for (int row = 0; row < kFarRows; ++row) {
        for (int column = 0; column < boardSize; ++column) {
            CGem gem;
            gem.value = 1;
            gem.x = column;
            gem.y = row;
            PlaceGem(gem, boardSize, 1.0f);
            p.drawImage(QPoint(gem.left, gem.top), cache.gemPictures[0][row]);
        }
    }
    const int side = cache.previewPictures[0].width();
    for (int i = 0; i < kPreviewCount; ++i) {
        p.drawImage(QPoint((kWidth - kPreviewCount * side) / 2 + i * side, 0),
                    cache.previewPictures[0]);
    }
    return ink;
}

int Overlap(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            count += qAlpha(ra[x]) > 0 && qAlpha(rb[x]) > 0;
        }
    }
    return count;
}

// The board's pictures and font for one language and board size, made once for all tests.
const SpriteCache& Cache(int languageIndex, int boardSize) {
    static std::map<std::pair<QString, int>, SpriteCache> caches;
    const QString face = StatusFontFace(LanguageFromStored(languageIndex));
    auto [it, made] = caches.try_emplace({face, boardSize});
    if (made) {
        InstallFontSubstitutes();
        it->second.Rebuild(kWidth, kHeight, 1.0f, boardSize, face);
    }
    return it->second;
}

class StatusLayout : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(module_.Load(QString::fromLatin1(kModuleNames[GetParam()]), ModuleFolders()));
    }
    LanguageModule module_;
};

} // namespace

// The status, where the board places it in a long game, must never cover a marble of the far
// rows, nor the preview, at any board size; the game-over text and the joker hint, drawn on the
// same line, must not cover it.
TEST_P(StatusLayout, TheBoardsTextsStayClearOfTheFarCornerAndOfEachOther) {
    for (int boardSize = 5; boardSize <= 15; ++boardSize) {
        const SpriteCache& cache = Cache(GetParam(), boardSize);
        ASSERT_TRUE(cache.statusFont);
        const QFont& font = *cache.statusFont;
        const QImage marbles = MarbleInk(cache, boardSize);
        const QString gameOverText = module_.String(kGameOverText);
        const QString hintText = module_.String(kJokerHint);
        const StatusRoom room = Room(cache, boardSize, font, gameOverText, hintText);
        for (const int id : {kStatus, kStatusHard}) {
            SCOPED_TRACE(testing::Message() << kModuleNames[GetParam()] << " string " << id
                                            << " at N = " << boardSize);
            const std::optional<StatusPlace> place =
                PlaceStatus(font, FormatStatus(module_.String(id), kValues), room);
            ASSERT_TRUE(place.has_value());
            const QImage statusInk = TextInk(place->font, place->text, place->layout, place->flags);
            EXPECT_EQ(Overlap(statusInk, marbles), 0);
            const QImage gameOver = TextInk(font, gameOverText, CentredLine(0), kCentred);
            EXPECT_EQ(Overlap(statusInk, gameOver), 0) << "game over";
            for (const int swing : {-kSwingLimit, 0, kSwingLimit}) {
                const QImage hint = TextInk(font, hintText, CentredLine(swing), kCentred);
                EXPECT_EQ(Overlap(statusInk, hint), 0) << "joker hint at " << swing;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryModule, StatusLayout, ::testing::Values(0, 1, 2));
