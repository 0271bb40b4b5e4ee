// The symbols cut into the marbles: apart from each other in shape whatever the colours, legible
// on every look at the smallest size the game draws, absent to the last bit when switched off,
// and shown by every picture an animation draws.
#include "MarbleSymbols.h"

#include "AssetCatalogue.h"
#include "CChildView.h"
#include "CellPos.h"
#include "GemGeometry.h"
#include "PictureLoader.h"
#include "SpriteCache.h"
#include "SymbolEngraver.h"
#include "ViewLayout.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

using namespace orvi;

namespace {

float ScaleOf(int width, int height) {
    ViewLayout layout;
    layout.SetClientSize(width, height);
    return layout.viewScale;
}

// The smallest marble the game draws: the far row of the largest board in the smallest view.
int SmallestSide() {
    return RowGemSize(kMaxBoardSize, 0, ScaleOf(kSmallestViewWidth, kSmallestViewHeight));
}

double Luma(QRgb c) {
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

// Where an engraving changed a picture's brightness: the symbol as the eye finds it, without
// its colour.
std::vector<bool> ChangedPixels(const QImage& plain, const QImage& cut, double least) {
    std::vector<bool> changed;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            changed.push_back(std::abs(Luma(plain.pixel(x, y)) - Luma(cut.pixel(x, y))) > least);
        }
    }
    return changed;
}

// The share of the pixels either map holds that only one of them holds.
double Apart(const std::vector<bool>& a, const std::vector<bool>& b) {
    int either = 0;
    int one = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        either += a[i] || b[i];
        one += a[i] != b[i];
    }
    return either == 0 ? 0 : double(one) / either;
}

QImage Marble(int look, int side, bool lit = false) {
    const auto& numbers = lit ? assets::kBrightMarbles : assets::kNormalMarbles;
    return FitPicture(DecodePicture(numbers[look], PictureType::Bitmap), PictureType::Bitmap, side,
                      side);
}

// A ball of one grey, the same for every look.
QImage GreyBall(int side, int grey) {
    QImage ball(side, side, QImage::Format_ARGB32_Premultiplied);
    ball.fill(Qt::transparent);
    QPainter p(&ball);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(grey, grey, grey));
    const double r = side * assets::kMarbleRadius / assets::kMarbleSide;
    p.drawEllipse(QPointF(side / 2.0, side / 2.0), r, r);
    return ball;
}

QImage Engraved(const QImage& marble, int look) {
    return SymbolEngraver::Engrave(marble, SymbolEngraver::Coverage(look, marble.width()));
}

TEST(MarbleSymbols, EveryLookHasASymbolOfItsOwn) {
    for (int look = 0; look < kLookCount; ++look) {
        SCOPED_TRACE(look);
        EXPECT_FALSE(MarbleSymbols::Outline(look).isEmpty());
        for (int other = 0; other < look; ++other) {
            EXPECT_STRNE(MarbleSymbols::Of(look).name, MarbleSymbols::Of(other).name);
        }
    }
    EXPECT_TRUE(MarbleSymbols::Outline(kLookCount).isEmpty());
    EXPECT_TRUE(MarbleSymbols::Outline(-1).isEmpty());
    EXPECT_TRUE(SymbolEngraver::Coverage(kLookCount, 40).isNull());
}

// Breaks if two symbols look alike at the smallest size once the colour is taken away: every
// look is cut into the same grey ball, light and dark, and the changed pixels compared.
TEST(MarbleSymbols, ShapesStayApartInOneColourAtTheSmallestSize) {
    const int side = SmallestSide();
    ASSERT_GE(side, 16);
    for (const int grey : {60, 200}) {
        SCOPED_TRACE(grey);
        const QImage ball = GreyBall(side, grey);
        std::vector<std::vector<bool>> maps;
        for (int look = 0; look < kLookCount; ++look) {
            maps.push_back(ChangedPixels(ball, Engraved(ball, look), 20));
        }
        for (int a = 0; a < kLookCount; ++a) {
            for (int b = 0; b < a; ++b) {
                EXPECT_GE(Apart(maps[a], maps[b]), 0.24)
                    << MarbleSymbols::Of(a).name << " and " << MarbleSymbols::Of(b).name;
            }
        }
    }
}

// Breaks if a look's symbol fades into its marble: at the smallest size, plain and lit, and at
// the preview's size, the cut changes the brightness under it clearly on light and dark looks.
TEST(MarbleSymbols, TheCutReadsOnEveryLook) {
    const float scale = ScaleOf(kSmallestViewWidth, kSmallestViewHeight);
    for (const int side : {SmallestSide(), static_cast<int>(scale * 150)}) {
        for (const bool lit : {false, true}) {
            for (int look = 0; look < kLookCount; ++look) {
                SCOPED_TRACE(testing::Message() << side << (lit ? " lit " : " ") << look);
                const QImage symbol = SymbolEngraver::Coverage(look, side);
                const QImage plain = Marble(look, side, lit);
                const double luma = SymbolEngraver::LumaUnder(Marble(look, side), symbol);
                const QImage cut = SymbolEngraver::Engrave(plain, symbol, luma);
                double change = 0;
                int inside = 0;
                for (int y = 0; y < side; ++y) {
                    for (int x = 0; x < side; ++x) {
                        if (qAlpha(symbol.pixel(x, y)) >= 128) {
                            change += std::abs(Luma(plain.pixel(x, y)) - Luma(cut.pixel(x, y)));
                            ++inside;
                        }
                    }
                }
                ASSERT_GT(inside, side * side / 20);
                EXPECT_GE(change / inside, 45.0);
            }
        }
    }
}

// Breaks if two looks' symbols blur into one on the game's own pictures once their colours are
// ignored: the pixels the cut changes are compared between every two looks.
TEST(MarbleSymbols, ShapesStayApartOnTheRealLooks) {
    const int side = SmallestSide();
    std::vector<std::vector<bool>> maps;
    for (int look = 0; look < kLookCount; ++look) {
        const QImage plain = Marble(look, side);
        maps.push_back(ChangedPixels(plain, Engraved(plain, look), 20));
    }
    for (int a = 0; a < kLookCount; ++a) {
        for (int b = 0; b < a; ++b) {
            EXPECT_GE(Apart(maps[a], maps[b]), 0.24)
                << MarbleSymbols::Of(a).name << " and " << MarbleSymbols::Of(b).name;
        }
    }
}

// Breaks if switching the symbols off leaves a trace, or if they do not reach every picture of
// a marble: plain, lit and preview, at every row of the board.
TEST(MarbleSymbols, OffThePicturesAreTheMarblesAsDecoded) {
    const float scale = ScaleOf(kSmallestViewWidth, kSmallestViewHeight);
    SpriteCache cache;
    cache.RebuildMarbles(scale, 9);
    const auto expectPlain = [&](bool plain) {
        for (int look = 0; look < kLookCount; ++look) {
            SCOPED_TRACE(look);
            for (int row = 0; row < 9; ++row) {
                const int side = RowGemSize(9, row, scale);
                EXPECT_EQ(cache.gemPictures[look][row] == Marble(look, side), plain) << row;
                EXPECT_EQ(cache.litGemPictures[look][row] == Marble(look, side, true), plain)
                    << row;
            }
            EXPECT_EQ(cache.previewPictures[look] == Marble(look, static_cast<int>(scale * 150)),
                      plain);
        }
    };
    expectPlain(true);
    cache.symbolsShown = true;
    cache.RebuildMarbles(scale, 9);
    expectPlain(false);
    cache.symbolsShown = false;
    cache.RebuildMarbles(scale, 9);
    expectPlain(true);
}

// The pictures the game draws with the symbols on, for a board in a view of a size.
SpriteCache EngravedCache(int boardSize, int width, int height) {
    SpriteCache cache;
    cache.symbolsShown = true;
    cache.RebuildMarbles(ScaleOf(width, height), boardSize);
    return cache;
}

// The contact sheet for judging the symbols by eye, drawn from the game's own pictures: every
// look at the smallest size, lit as when hovered, at the preview's size in the smallest view,
// and on the near row of the smallest board in a large view.
TEST(MarbleSymbols, TheContactSheetShowsEveryLookAtEachSize) {
    const SpriteCache small = EngravedCache(kMaxBoardSize, kSmallestViewWidth, kSmallestViewHeight);
    const SpriteCache large = EngravedCache(kMinBoardSize, 1080, 900);
    std::vector<std::array<const QImage*, kLookCount>> rows(4);
    for (int look = 0; look < kLookCount; ++look) {
        rows[0][look] = &small.gemPictures[look][0];
        rows[1][look] = &small.litGemPictures[look][0];
        rows[2][look] = &small.previewPictures[look];
        rows[3][look] = &large.gemPictures[look][kMinBoardSize - 1];
    }
    constexpr int kGap = 6;
    int width = 0;
    int height = kGap;
    for (const auto& row : rows) {
        width = std::max(width, kGap + kLookCount * (row[0]->width() + kGap));
        height += row[0]->height() + kGap;
    }
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor::fromRgba(assets::kThemeGround[0]));
    {
        QPainter p(&sheet);
        int y = kGap;
        for (const auto& row : rows) {
            for (int look = 0; look < kLookCount; ++look) {
                ASSERT_FALSE(row[look]->isNull());
                p.drawImage(kGap + look * (row[look]->width() + kGap), y, *row[look]);
            }
            y += row[0]->height() + kGap;
        }
    }
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(ORVI_REVIEW_DIR)));
    ASSERT_TRUE(sheet.save(QStringLiteral(ORVI_REVIEW_DIR "/symbols.png")));
    // The two smallest rows magnified, pixel for pixel, to judge them closely.
    const int side = rows[0][0]->width();
    const QImage smallest =
        sheet.copy(0, 0, kGap + kLookCount * (side + kGap), kGap * 3 + side * 2);
    ASSERT_TRUE(smallest.scaled(smallest.size() * 4)
                    .save(QStringLiteral(ORVI_REVIEW_DIR "/symbols-smallest-x4.png")));
}

} // namespace
