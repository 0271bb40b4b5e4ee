// The game view as a widget: its layout at every size, pointer input through the real handlers,
// and the sounds of whole turns.
#include "AssetCatalogue.h"
#include "BoardText.h"
#include "CChildView.h"
#include "GemGeometry.h"
#include "RecordingSoundOutput.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <random>

using namespace orvi;
using namespace orvi::test;

namespace {

// Each test gets a home of its own, so no real settings or saved game are read or written.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/.config").toUtf8());
        view = std::make_unique<CChildView>(sound, ViewStrings::English(),
                                            StatusFontFace(Language::English));
        view->SetClock([this] { return clockMs; });
    }
    void TearDown() override { view.reset(); }

    // Sizes the view as the window system would and waits for the board to settle.
    void Show(int w, int h) {
        view->resize(w, h);
        view->OnViewSize(w, h);
    }

    void RunUntil(TurnPhase phase, int maxTicks = 4000) {
        for (int i = 0; i < maxTicks && view->Session().turn.phase != phase; ++i) {
            clockMs += 16;
            view->Session().Tick();
        }
        ASSERT_EQ(view->Session().turn.phase, phase);
    }

    QPoint CentreOf(CellPos c) {
        CGem g = CGem::AtCell(0, c, AnimState::Resting);
        const GameSession& s = view->Session();
        PlaceGem(g, s.board.params.boardSize, s.layout.viewScale);
        const PixelPoint o = s.layout.PictureOrigin();
        return {o.x + g.left + g.size / 2, o.y + g.top + g.size / 2};
    }

    // Four equal marbles along the near row and a fifth at (5, 3) that can complete them.
    void ArrangeFourInARow() {
        LayOutSession(view->Session(), {".........", ".......a.", ".........", ".....b...",
                                        ".........", ".........", ".........", ".........",
                                        "bbbb....."});
    }

    // A pointer movement as the window system delivers it.
    void MovePointer(QPoint p) {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(view->mapToGlobal(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
    }

    // A double click as the window system delivers it: press, release, the double click in
    // place of the second press, release.
    void DoubleClick(Qt::MouseButton button, QPoint p) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
            QMouseEvent event(type, QPointF(p), QPointF(view->mapToGlobal(p)), button, held,
                              Qt::NoModifier);
            QApplication::sendEvent(view.get(), &event);
        }
    }

    // Puts one gem of the first look in play on an otherwise empty board.
    void LoneGem(CellPos c) {
        LayOutSession(view->Session(), RowsWith(9, c, 'a'));
    }

    QTemporaryDir home_;
    RecordingSoundOutput sound;
    std::unique_ptr<CChildView> view;
    int64_t clockMs = 0;
};

struct LayoutCase {
    int cw, ch;
    float scale;
    int pw, ph, ox, oy;
};

} // namespace

TEST_F(ViewTest, LayoutFitsTheSixByFivePictureAndCentresIt) {
    const LayoutCase cases[] = {
        {1920, 1600, 1.0f, 1920, 1600, 0, 0},
        {960, 1000, 0.5f, 960, 800, 0, 100},
        {3000, 800, 0.5f, 960, 800, 1020, 0},
    };
    for (const auto& c : cases) {
        view->Host().RebuildViewAssets(c.cw, c.ch, false);
        const ViewLayout& l = view->Session().layout;
        EXPECT_FLOAT_EQ(l.viewScale, c.scale);
        EXPECT_EQ(l.pictureWidth, c.pw);
        EXPECT_EQ(l.pictureHeight, c.ph);
        EXPECT_EQ(l.PictureOrigin(), (PixelPoint{c.ox, c.oy})) << c.cw << "x" << c.ch;
        EXPECT_EQ(view->Cache().background.size(), QSize(c.pw, c.ph));
        EXPECT_EQ(view->Cache().cellMask.size(), QSize(c.pw, c.ph));
        EXPECT_EQ(view->Cache().previewPictures[0].width(), static_cast<int>(150 * c.scale));
    }
}

TEST_F(ViewTest, FirstUsableSizeStartsTheGameOnceAndRepeatsDoNothing) {
    view->OnViewSize(0, 0);
    EXPECT_TRUE(sound.Calls().empty());
    EXPECT_EQ(view->Session().turn.slideOffset, -1) << "nothing to paint before the start";
    view->OnViewSize(1920, 1600);
    EXPECT_EQ(view->Session().turn.phase, TurnPhase::BoardIn);
    EXPECT_EQ(view->Session().turn.slideOffset, 1600) << "the board waits below the picture";
    ASSERT_EQ(sound.Calls().size(), 1u);
    EXPECT_EQ(sound.Calls()[0].sound, Sound::BoardIn);
    EXPECT_TRUE(view->TickTimerRunning());
    const QImage before = view->Cache().background;
    view->OnViewSize(1920, 1600);
    EXPECT_EQ(sound.Calls().size(), 1u) << "a repeated size plays nothing";
    EXPECT_EQ(view->Cache().background.cacheKey(), before.cacheKey()) << "and rebuilds nothing";
}

TEST_F(ViewTest, MinimisingEmptiesThePicturesAndRestoringRebuildsThem) {
    view->OnViewSize(960, 800);
    view->OnViewSize(0, 0);
    EXPECT_FLOAT_EQ(view->Session().layout.viewScale, 0.0f);
    EXPECT_TRUE(view->Cache().background.isNull());
    EXPECT_TRUE(view->Cache().frameBuffer.isNull());
    EXPECT_FALSE(view->ComposeFrame());
    view->OnViewSize(960, 800);
    EXPECT_EQ(view->Cache().background.size(), QSize(960, 800));
    EXPECT_TRUE(view->ComposeFrame());
}

TEST_F(ViewTest, RowSpritesFollowTheGemSizeOfEachRow) {
    view->OnViewSize(1920, 1600);
    const int expected[9] = {139, 144, 149, 154, 160, 166, 173, 180, 187};
    for (int y = 0; y < 9; ++y) {
        EXPECT_EQ(view->Cache().gemPictures[0][y].width(), expected[y]);
        EXPECT_EQ(view->Cache().litGemPictures[15][y].height(), expected[y]);
        EXPECT_EQ(view->Cache().shadowPictures[y].width(), expected[y]);
    }
    EXPECT_EQ(view->Cache().gemPictures[0][8].format(), QImage::Format_ARGB32_Premultiplied);
}

// The pointer path of a turn: hover, select, send; heard as the player would hear it.
TEST_F(ViewTest, ClickingAGemAndAFreeCellMovesItWithItsSounds) {
    Show(960, 800);
    RunUntil(TurnPhase::Idle);
    LoneGem({2, 2});
    sound.Clear();
    MovePointer(CentreOf({2, 2}));
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, CentreOf({2, 2}));
    EXPECT_EQ(view->Session().turn.phase, TurnPhase::AwaitTarget);
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, CentreOf({6, 7}));
    EXPECT_EQ(view->Session().turn.phase, TurnPhase::GemMoving);
    RunUntil(TurnPhase::Idle);
    EXPECT_EQ(view->Session().board.Cell({6, 7}), view->Session().board.palette[0] + 1);
    EXPECT_EQ(sound.PlayedSounds(),
              (std::vector<Sound>{Sound::Select, Sound::Move, Sound::GemsDrop}));

    sound.Clear();
    view->Session().Undo();
    RunUntil(TurnPhase::Idle);
    EXPECT_EQ(sound.PlayedSounds(), (std::vector<Sound>{Sound::Undo, Sound::Move}));
    EXPECT_EQ(sound.Calls().back(), RecordingSoundOutput::Stop())
        << "the return's sound is cut when the gem arrives";
    EXPECT_EQ(view->Session().board.Cell({2, 2}), view->Session().board.palette[0] + 1);
}

TEST_F(ViewTest, RightClickWithoutAJokerIsRefused) {
    Show(960, 800);
    RunUntil(TurnPhase::Idle);
    LoneGem({4, 4});
    sound.Clear();
    MovePointer(CentreOf({4, 4}));
    QTest::mouseClick(view.get(), Qt::RightButton, Qt::NoModifier, CentreOf({4, 4}));
    EXPECT_EQ(sound.PlayedSounds(), (std::vector<Sound>{Sound::Refuse}));
}

// The window system hands the second press of a double click over as a press of its own; taken
// as one, a double click on a marble sent it to its own cell and played the refusal.
TEST_F(ViewTest, TheSecondPressOfADoubleClickIsNoClick) {
    Show(960, 800);
    RunUntil(TurnPhase::Idle);
    LoneGem({4, 4});
    MovePointer(CentreOf({4, 4}));
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
        sound.Clear();
        DoubleClick(button, CentreOf({4, 4}));
        const Sound once = button == Qt::LeftButton ? Sound::Select : Sound::Refuse;
        EXPECT_EQ(sound.PlayedSounds(), (std::vector<Sound>{once})) << button;
    }
    EXPECT_EQ(view->Session().turn.phase, TurnPhase::AwaitTarget);
}

// Painting must show the gem where the engine placed it, at the window's own scale.
TEST_F(ViewTest, ComposedFrameShowsTheMarbleOnItsCell) {
    Show(960, 800);
    RunUntil(TurnPhase::Idle);
    LoneGem({4, 4});
    ASSERT_TRUE(view->ComposeFrame());
    const QImage& frame = view->Cache().frameBuffer;
    const CGem& g = view->Session().gems[0];
    const QImage& sprite = view->Cache().gemPictures[g.value - 1][4];
    const QPoint centre(g.left + sprite.width() / 2, g.top + sprite.height() / 2);
    EXPECT_EQ(frame.pixel(centre), sprite.pixel(sprite.width() / 2, sprite.height() / 2))
        << "the opaque middle of the marble is copied as it is";
}

// Each marble casts its soft shadow to the left, along the stone at the height where it touches
// the stone.
TEST_F(ViewTest, MarbleShadowDarkensTheTileToItsLeft) {
    Show(1920, 1600);
    RunUntil(TurnPhase::Idle);
    LoneGem({4, 4});
    view->Session().layout.hoverPoint = {-1, -1};
    const CGem g = view->Session().gems[0];
    const int e = view->Cache().gemPictures[0][4].width();
    const QPoint beside(g.left - e / 8,
                        g.top + static_cast<int>(orvi::assets::kMarbleContactShare * e));
    ASSERT_TRUE(view->ComposeFrame());
    const int shaded = qGray(view->Cache().frameBuffer.pixel(beside));
    view->Session().gems.clear();
    ASSERT_TRUE(view->ComposeFrame());
    const int bare = qGray(view->Cache().frameBuffer.pixel(beside));
    EXPECT_LT(shaded, bare - 10) << "bare " << bare << " shaded " << shaded;
}

// Frames are composed only where they changed; that must always give the very frame a whole
// composition gives, through moves, drops, removals, undos, hovers and new games.
TEST_F(ViewTest, PartialFramesEqualWholeFramesThroughAPlayedGame) {
    Show(960, 800);
    std::mt19937 rng(17);
    const GameSession& s = view->Session();
    int compared = 0;
    for (int tick = 0; tick < 2500; ++tick) {
        if (tick % 300 == 150 && s.turn.phase == TurnPhase::Idle) {
            ArrangeFourInARow();
            QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, CentreOf({5, 3}));
            QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, CentreOf({4, 8}));
        } else if (tick % 23 == 0) {
            const CellPos c{static_cast<int>(rng() % 9), static_cast<int>(rng() % 9)};
            const QPoint p = CentreOf(c) + QPoint(static_cast<int>(rng() % 40) - 20,
                                                  static_cast<int>(rng() % 40) - 20);
            const auto& free = s.board.freeCells;
            switch (rng() % 8) {
            case 0:
                MovePointer(p);
                break;
            case 1:
            case 2:
                if (!s.gems.empty()) {
                    const CGem& g = s.gems[rng() % s.gems.size()];
                    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier,
                                      CentreOf(g.Cell()));
                }
                break;
            case 3:
            case 4:
                if (!free.empty()) {
                    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier,
                                      CentreOf(free[rng() % free.size()]));
                }
                break;
            case 5:
                view->Session().Undo();
                break;
            case 6:
                view->Session().board.jokers = 1;
                MovePointer(p);
                QTest::mouseClick(view.get(), Qt::RightButton, Qt::NoModifier, p);
                break;
            default:
                if (rng() % 20 == 0) {
                    view->Session().RequestNewGame();
                }
                break;
            }
        }
        clockMs += 16;
        view->Session().Tick();
        ASSERT_TRUE(view->ComposeFrame());
        FramePainter whole = view->Painter();
        whole.Invalidate();
        SpriteCache fresh = view->Cache();
        fresh.frameBuffer = QImage(fresh.frameBuffer.size(), QImage::Format_RGB32);
        ASSERT_TRUE(whole.PaintBoard(s, fresh, view->Scores().BestScore(), ViewStrings::English()));
        ASSERT_EQ(fresh.frameBuffer, view->Cache().frameBuffer)
            << "tick " << tick << " phase " << static_cast<int>(s.turn.phase);
        ++compared;
    }
    EXPECT_EQ(compared, 2500);
}

// Nothing moves in Idle until the player does something: the tick must not keep the program
// awake then, and input must wake it again.
TEST_F(ViewTest, TickSleepsInIdleAndWakesOnInput) {
    QElapsedTimer real;
    real.start();
    view->SetClock([&real] { return real.elapsed(); });
    Show(960, 800);
    QTRY_VERIFY_WITH_TIMEOUT(view->Session().turn.phase == TurnPhase::Idle && !view->TickAwake(),
                             20000);
    EXPECT_TRUE(view->TickTimerRunning());
    const int frames = view->FramesComposed();
    MovePointer(CentreOf({4, 4}));
    EXPECT_TRUE(view->TickAwake());
    QTRY_VERIFY_WITH_TIMEOUT(!view->TickAwake(), 20000);
    EXPECT_GE(view->FramesComposed(), frames);
    view->Session().RequestNewGame();
    view->StartTickTimer();
    EXPECT_TRUE(view->TickAwake()) << "a command wakes the sleeping tick";
}

TEST_F(ViewTest, ClosingSavesTheGameInProgress) {
    Show(960, 800);
    RunUntil(TurnPhase::Idle);
    view->Session().board.score = 12;
    const std::string path = view->Host().SavedGamePath();
    view.reset();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
}

// Breaks if a saved game that could not be read is overwritten by the new game, or the player is
// not told where it went; or if the notice stops the game until it is answered.
TEST_F(ViewTest, AnUnreadableSavedGameIsSetAsideAndThePlayerIsTold) {
    const QString path = QString::fromStdString(view->Host().SavedGamePath());
    ASSERT_TRUE(QDir(QFileInfo(path).absolutePath()).mkpath(QStringLiteral("Orvi.sav")));
    Show(960, 800);
    RunUntil(TurnPhase::Idle);
    EXPECT_TRUE(QFileInfo(path).isDir()) << "a game without points leaves it alone";
    EXPECT_EQ(view->findChild<QMessageBox*>(), nullptr);

    view->Session().board.score = 12;
    view->Host().TurnSettled();
    EXPECT_TRUE(QFileInfo(path).isFile()) << "the new game is saved";
    const QStringList aside =
        QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral("Orvi.sav.unreadable-*")});
    ASSERT_EQ(aside.size(), 1);
    const QMessageBox* notice = view->findChild<QMessageBox*>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().contains(aside.front()));
    view->Host().TurnSettled();
    EXPECT_EQ(view->findChildren<QMessageBox*>().size(), 1) << "told once";
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
