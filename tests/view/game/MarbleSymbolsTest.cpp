// The symbols cut into the marbles: apart from each other in shape whatever the colours, legible
// on every look at the smallest size the game draws, absent to the last bit when switched off,
// and shown by every picture an animation draws.
#include "MarbleSymbols.h"

#include "AssetCatalogue.h"
#include "CChildView.h"
#include "CellPos.h"
#include "ClockOnlyOutside.h"
#include "FramePainter.h"
#include "GameSession.h"
#include "GameSettings.h"
#include "GemGeometry.h"
#include "PictureLoader.h"
#include "RecordingSoundOutput.h"
#include "SettingsSandbox.h"
#include "ShownTheme.h"
#include "SpriteCache.h"
#include "SymbolEngraver.h"
#include "TestRun.h"
#include "ViewLayout.h"
#include "ViewStrings.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <algorithm>
#include <cstring>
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

// Where an engraving changed a picture's brightness by at least a share of its strongest
// change: the symbol as the eye finds it, without its colour and whatever its contrast.
std::vector<bool> ChangedPixels(const QImage& plain, const QImage& cut, double share) {
    std::vector<double> change;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            change.push_back(std::abs(Luma(plain.pixel(x, y)) - Luma(cut.pixel(x, y))));
        }
    }
    const double least = share * *std::max_element(change.begin(), change.end());
    std::vector<bool> changed;
    for (const double c : change) {
        changed.push_back(c > least);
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
            maps.push_back(ChangedPixels(ball, Engraved(ball, look), 0.3));
        }
        for (int a = 0; a < kLookCount; ++a) {
            for (int b = 0; b < a; ++b) {
                EXPECT_GE(Apart(maps[a], maps[b]), 0.26)
                    << MarbleSymbols::Of(a).name << " and " << MarbleSymbols::Of(b).name;
            }
        }
    }
}

// Breaks if a look's symbol fades into its marble: at the smallest size, plain and lit, and at
// the preview's size, the cut changes the brightness under it clearly on light and dark looks.
TEST(MarbleSymbols, TheCutReadsOnEveryLook) {
    const float scale = ScaleOf(kSmallestViewWidth, kSmallestViewHeight);
    for (const int side : {SmallestSide(), static_cast<int>(scale * kPreviewSide)}) {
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
        maps.push_back(ChangedPixels(plain, Engraved(plain, look), 0.3));
    }
    for (int a = 0; a < kLookCount; ++a) {
        for (int b = 0; b < a; ++b) {
            EXPECT_GE(Apart(maps[a], maps[b]), 0.26)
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
            EXPECT_EQ(cache.previewPictures[look] ==
                          Marble(look, static_cast<int>(scale * kPreviewSide)),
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
    const QString theme = orvi::test::ShownTheme::Name();
    ASSERT_TRUE(sheet.save(QStringLiteral(ORVI_REVIEW_DIR "/symbols-%1.png").arg(theme)));
    // The two smallest rows magnified, pixel for pixel, to judge them closely.
    const int side = rows[0][0]->width();
    const QImage smallest =
        sheet.copy(0, 0, kGap + kLookCount * (side + kGap), kGap * 3 + side * 2);
    ASSERT_TRUE(
        smallest.scaled(smallest.size() * 4)
            .save(QStringLiteral(ORVI_REVIEW_DIR "/symbols-%1-smallest-x4.png").arg(theme)));
}

// One moment of an animation: how the marble record stands, as the animator leaves it.
struct Moment {
    const char* name;
    AnimState state;
    float scale = 1.0f;
    float alpha = 1.0f;
    // The drawn side as a share of the row's, for a marble travelling between rows.
    float sizeShare = 1.0f;
    // Where the record stands off its cell, in pixels: a drop from above, a flight to the side.
    QPoint offset;
};

// Frames composed by the game's painter from the game's own pictures, at the smallest size, of
// a board with one marble, with and without symbols.
class SymbolFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.layout.SetClientSize(kSmallestViewWidth, kSmallestViewHeight);
        session.turn.slideOffset = 0;
        session.turn.phase = TurnPhase::Dropping;
        session.board.params.boardSize = kMaxBoardSize;
        session.gems.clear();
        session.turn.preview.clear();
        const QSize picture(session.layout.pictureWidth, session.layout.pictureHeight);
        cache.background = QImage(picture, QImage::Format_RGB32);
        cache.background.fill(QColor::fromRgba(assets::kThemeGround[0]));
        cache.cellMask = QImage(picture, QImage::Format_RGB32);
        cache.cellMask.fill(Qt::black);
        cache.frameBuffer = QImage(picture, QImage::Format_RGB32);
        cache.highlightBrush = QColor(128, 128, 128);
        strings.status.reset();
        strings.statusHard.reset();
    }

    QImage Frame(bool symbols) {
        cache.symbolsShown = symbols;
        cache.RebuildMarbles(session.layout.viewScale, kMaxBoardSize);
        FramePainter painter;
        EXPECT_TRUE(painter.PaintBoard(session, cache, 0, strings).has_value());
        return cache.frameBuffer.copy();
    }

    test::ClockOnlyOutside outside;
    GameSession session{outside};
    SpriteCache cache;
    ViewStrings strings = ViewStrings::English();
};

// Where two frames differ, and nowhere outside `within`.
QImage Difference(const QImage& a, const QImage& b, const QRect& within, int* outside) {
    QImage changed(a.size(), QImage::Format_ARGB32_Premultiplied);
    changed.fill(Qt::transparent);
    *outside = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (std::abs(Luma(a.pixel(x, y)) - Luma(b.pixel(x, y))) > 12) {
                changed.setPixel(x, y, qRgba(255, 255, 255, 255));
                *outside += !within.contains(x, y);
            }
        }
    }
    return changed;
}

// Breaks if a marble loses its symbol in any animation: resting, bouncing while selected, lit
// under the pointer, travelling between rows at another size, dropping in, flying off the board
// and fading as its line vanishes; the frame's changes must lie where the symbol lies, drawn
// into the marble's rectangle as the marble is.
TEST_F(SymbolFrameTest, EveryAnimationShowsTheSymbol) {
    const Moment kMoments[] = {
        // name, state, scale, alpha, size share, offset
        {"resting", AnimState::Resting, 1.0f, 1.0f, 1.0f, {}},
        {"selected, bounced low", AnimState::Selected, 0.8f, 1.0f, 1.0f, {}},
        {"hovered", AnimState::Hovered, 1.0f, 1.0f, 1.0f, {}},
        {"moving", AnimState::Moving, 1.0f, 1.0f, 1.25f, {9, 17}},
        {"dropping", AnimState::Spawned, 1.0f, 1.0f, 1.0f, {0, -20}},
        {"flying off", AnimState::Resting, 1.0f, 1.0f, 1.0f, {-90, 0}},
        {"vanishing", AnimState::Vanishing, 1.0f, 0.5f, 1.0f, {}},
    };
    for (const int look : {0, 4, 10}) {
        for (const Moment& m : kMoments) {
            SCOPED_TRACE(testing::Message() << m.name << ", look " << look);
            CGem gem = CGem::AtCell(look + 1, {7, 0}, m.state);
            PlaceGem(gem, kMaxBoardSize, session.layout.viewScale);
            const int side = gem.size;
            gem.size = static_cast<int>(side * m.sizeShare);
            gem.scale = m.scale;
            gem.alpha = m.alpha;
            gem.left += m.offset.x();
            gem.top += m.offset.y();
            session.gems = {gem};
            const int drawn = m.state == AnimState::Moving ? gem.size : side;
            const int height = m.state == AnimState::Moving ? drawn : BouncedHeight(m.scale, drawn);
            const QRect target(gem.left, gem.top + drawn - height, drawn, height);
            ASSERT_TRUE(QRect(QPoint(0, 0), cache.frameBuffer.size()).contains(target));

            int outside = 0;
            const QImage changed = Difference(Frame(false), Frame(true), target, &outside);
            EXPECT_EQ(outside, 0);
            // The symbol as the painter stretches the marble's picture into its rectangle.
            const QImage symbol =
                SymbolEngraver::Coverage(look, drawn)
                    .scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            int inSymbol = 0;
            int strays = 0;
            int symbolPixels = 0;
            for (int y = 0; y < target.height(); ++y) {
                for (int x = 0; x < target.width(); ++x) {
                    const bool cut = qAlpha(symbol.pixel(x, y)) >= 128;
                    const bool seen = qAlpha(changed.pixel(target.left() + x, target.top() + y));
                    symbolPixels += cut;
                    inSymbol += cut && seen;
                    strays += seen && qAlpha(symbol.pixel(x, y)) == 0;
                }
            }
            ASSERT_GT(symbolPixels, 20);
            EXPECT_GE(inSymbol, symbolPixels * 7 / 10);
            EXPECT_LE(strays, symbolPixels / 10);
        }
    }
}

// Breaks if the preview of the next marbles shows them without their symbols, also while it
// fades in.
TEST_F(SymbolFrameTest, ThePreviewShowsTheSymbols) {
    session.turn.hintsOn = true;
    session.turn.previewAlpha = 0.6f;
    session.turn.preview = {2, 7, 13};
    const QImage plain = Frame(false);
    const QImage engraved = Frame(true);
    const int side = cache.previewPictures[0].width();
    int x = (session.layout.pictureWidth - 3 * side) / 2;
    int outside = 0;
    const QImage changed = Difference(plain, engraved, QRect(x, 0, 3 * side, side), &outside);
    EXPECT_EQ(outside, 0);
    int seen = 0;
    for (const int look : session.turn.preview) {
        const QImage symbol = SymbolEngraver::Coverage(look, side);
        int inSymbol = 0;
        int symbolPixels = 0;
        for (int y = 0; y < side; ++y) {
            for (int i = 0; i < side; ++i) {
                const bool cut = qAlpha(symbol.pixel(i, y)) >= 128;
                symbolPixels += cut;
                inSymbol += cut && qAlpha(changed.pixel(x + i, y));
            }
        }
        EXPECT_GE(inSymbol, symbolPixels * 7 / 10) << look;
        seen += inSymbol;
        x += side;
    }
    EXPECT_GT(seen, 0);
}

// The whole view on the offscreen platform, at the smallest size, in a home of its own.
class SymbolSwitchTest : public ::testing::Test {
protected:
    std::unique_ptr<CChildView> NewView() {
        auto view = std::make_unique<CChildView>(sound_, ViewStrings::English(),
                                                 StatusFontFace(Language::English));
        view->SetClock([this] { return clockMs_; });
        view->resize(kSmallestViewWidth, kSmallestViewHeight);
        view->OnViewSize(kSmallestViewWidth, kSmallestViewHeight);
        return view;
    }

    void RunUntil(CChildView& view, TurnPhase phase) {
        for (int i = 0; i < 4000 && view.Session().turn.phase != phase; ++i) {
            clockMs_ += 16;
            view.Session().Tick();
        }
        ASSERT_EQ(view.Session().turn.phase, phase);
    }

    static QImage Shown(CChildView& view) {
        view.ComposeFrame();
        return view.Cache().frameBuffer.copy();
    }

    static bool SameGems(const GemList& a, const GemList& b) {
        return a.size() == b.size() &&
               std::memcmp(a.data(), b.data(), a.size() * sizeof(CGem)) == 0;
    }

private:
    test::SettingsSandbox sandbox_;
    test::RecordingSoundOutput sound_;
    int64_t clockMs_ = 1000;
};

// Breaks if switching the symbols needs a new game or a new layout, or if switching them off
// again leaves any trace on the board the player sees.
TEST_F(SymbolSwitchTest, SwitchingTakesEffectAtOnceAndKeepsTheGame) {
    const std::unique_ptr<CChildView> view = NewView();
    EXPECT_FALSE(view->SymbolsShown());
    RunUntil(*view, TurnPhase::Idle);
    const QImage before = Shown(*view);
    const GameBoard board = view->Session().board;
    const GemList gems = view->Session().gems;
    ASSERT_FALSE(gems.empty());

    view->ShowSymbols(true);
    EXPECT_TRUE(view->SymbolsShown());
    const QImage engraved = Shown(*view);
    EXPECT_NE(engraved, before);
    EXPECT_EQ(view->Session().turn.phase, TurnPhase::Idle);
    EXPECT_TRUE(SameGems(view->Session().gems, gems));
    EXPECT_EQ(view->Session().board.score, board.score);
    EXPECT_EQ(view->Session().board.freeCells.size(), board.freeCells.size());
    // The change lies on the marbles alone.
    for (const CGem& gem : gems) {
        const QRect marble(gem.left, gem.top, gem.size, gem.size);
        EXPECT_NE(engraved.copy(marble), before.copy(marble)) << gem.x << "," << gem.y;
    }

    view->ShowSymbols(false);
    EXPECT_EQ(Shown(*view), before);
}

// Breaks if a switch in the middle of an animation stops it, or if the choice kept in the
// settings is not the one a new view starts with.
TEST_F(SymbolSwitchTest, ASwitchMidDropLetsTheDropFinishAndTheStoredChoiceStarts) {
    const std::unique_ptr<CChildView> view = NewView();
    RunUntil(*view, TurnPhase::Dropping);
    view->ShowSymbols(true);
    RunUntil(*view, TurnPhase::Idle);
    const QImage engraved = Shown(*view);
    view->ShowSymbols(false);
    EXPECT_NE(Shown(*view), engraved);

    ASSERT_TRUE(WriteSymbolsOn(true));
    const std::unique_ptr<CChildView> next = NewView();
    EXPECT_TRUE(next->SymbolsShown());
    EXPECT_NE(next->Cache().gemPictures[0][0], Marble(0, next->Cache().gemPictures[0][0].width()));
}

} // namespace

const orvi::test::TestRun kRun{
    orvi::test::TestRun::DefaultEnvironment("QT_QPA_PLATFORM", "offscreen"),
    orvi::test::TestRun::Application<QApplication>(),
    orvi::test::TestRun::Keeping<orvi::test::ShownTheme>()};
