// The game view as a widget: its layout at every size, pointer input through the real handlers,
// and the sounds of whole turns.
#include "AssetCatalogue.h"
#include "BoardText.h"
#include "CChildView.h"
#include "CellCentre.h"
#include "CellMask.h"
#include "PickCell.h"
#include "RecordingSoundOutput.h"
#include "ShownTheme.h"
#include "TestRun.h"
#include "WholeFrame.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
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
            if (phases.empty() || phases.back() != view->Session().turn.phase) {
                phases.push_back(view->Session().turn.phase);
            }
        }
        ASSERT_EQ(view->Session().turn.phase, phase);
    }

    // Key presses as the window system delivers them to the focused view.
    void Keys(std::initializer_list<Qt::Key> keys) {
        for (const Qt::Key key : keys) {
            QTest::keyClick(view.get(), key);
        }
    }

    // Whether the view took a key, or left it to the window's commands.
    bool KeyTaken(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(view.get(), &press);
        return press.isAccepted();
    }

    CellPos CursorCell() const { return view->Cursor().Cell(); }
    const CGem* Hovered() { return FirstInState(view->Session().gems, AnimState::Hovered); }

    QPoint CentreOf(CellPos c) { return test::CellCentre(view->Session(), c); }

    // Four equal marbles along the near row and a fifth at (5, 3) that can complete them.
    void ArrangeFourInARow() {
        LayOutSession(view->Session(),
                      {".........", ".......a.", ".........", ".....b...", ".........", ".........",
                       ".........", ".........", "bbbb....."});
    }

    // Composes the next frame as the view does, only where it changed, and checks it against the
    // same frame composed whole.
    void ExpectPartialFrameIsWhole(int tick) {
        const GameSession& s = view->Session();
        ASSERT_TRUE(view->ComposeFrame());
        const QImage whole = test::ComposedWhole(*view);
        ASSERT_FALSE(whole.isNull());
        ASSERT_EQ(whole, view->Cache().frameBuffer)
            << "tick " << tick << " phase " << static_cast<int>(s.turn.phase);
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
            const Qt::MouseButtons held =
                type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
            QMouseEvent event(type, QPointF(p), QPointF(view->mapToGlobal(p)), button, held,
                              Qt::NoModifier);
            QApplication::sendEvent(view.get(), &event);
        }
    }

    // Puts one gem of the first look in play on an otherwise empty board.
    void LoneGem(CellPos c) { LayOutSession(view->Session(), RowsWith(9, c, 'a')); }

    QTemporaryDir home_;
    std::vector<TurnPhase> phases;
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
        ASSERT_NO_FATAL_FAILURE(ExpectPartialFrameIsWhole(tick));
        ++compared;
    }
    EXPECT_EQ(compared, 2500);
}

// A bouncing marble passes the same heights again and again, and its part of the frame is then
// copied from earlier frames instead of composed: the copies too must be the very frames a whole
// composition gives, while the pointer lights other cells and the bounce turns.
TEST_F(ViewTest, ABounceShownAgainFromEarlierFramesEqualsWholeFrames) {
    Show(960, 800);
    RunUntil(TurnPhase::Idle);
    ArrangeFourInARow();
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, CentreOf({5, 3}));
    ASSERT_EQ(view->Session().turn.phase, TurnPhase::AwaitTarget);
    for (int tick = 0; tick < 500; ++tick) {
        if (tick == 250) {
            MovePointer(CentreOf({5, 4}));
        }
        clockMs += 16;
        view->Session().Tick();
        ASSERT_NO_FATAL_FAILURE(ExpectPartialFrameIsWhole(tick));
    }
    EXPECT_EQ(view->Session().turn.phase, TurnPhase::AwaitTarget);
    EXPECT_GT(view->Painter().RectsRestored(), 40) << "the bounce's parts are shown again";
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
    // Over a marble, which the hover lights, so that the input changes the picture.
    const GameBoard& board = view->Session().board;
    CellPos marble{-1, -1};
    for (int i = 0; i < board.params.boardSize * board.params.boardSize; ++i) {
        const CellPos c{i % board.params.boardSize, i / board.params.boardSize};
        if (board.Cell(c) != 0) {
            marble = c;
        }
    }
    ASSERT_NE(marble.x, -1);
    MovePointer(CentreOf(marble));
    EXPECT_TRUE(view->TickAwake() || view->FramesComposed() > frames)
        << "the input is shown at once, or the tick wakes to show it";
    QTRY_VERIFY_WITH_TIMEOUT(!view->TickAwake(), 20000);
    EXPECT_GT(view->FramesComposed(), frames);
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

// A whole turn without the pointer: the cursor walks to the marble, picks it up, walks to a free
// cell and sends it there, with the very sounds and phases of the pointer's turn.
TEST_F(ViewTest, AWholeTurnByKeysPlaysLikeThePointer) {
    Show(960, 800);
    RunUntil(TurnPhase::Idle);
    LoneGem({2, 2});
    sound.Clear();
    EXPECT_FALSE(view->Cursor().Shown());
    Keys({Qt::Key_Right});
    EXPECT_EQ(CursorCell(), (CellPos{4, 4})) << "it appears in the centre";
    EXPECT_EQ(view->Session().layout.litCell, (CellPos{4, 4}));
    Keys({Qt::Key_Left, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up});
    ASSERT_EQ(CursorCell(), (CellPos{2, 2}));
    ASSERT_NE(Hovered(), nullptr) << "the marble under the cursor lights up";
    Keys({Qt::Key_Space});
    EXPECT_EQ(view->Session().turn.phase, TurnPhase::AwaitTarget);
    Keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right,
          Qt::Key_Right, Qt::Key_Right, Qt::Key_Right});
    ASSERT_EQ(CursorCell(), (CellPos{6, 7}));
    Keys({Qt::Key_Return});
    EXPECT_EQ(view->Session().turn.phase, TurnPhase::GemMoving);
    phases.clear();
    RunUntil(TurnPhase::Idle);
    EXPECT_EQ(phases, (std::vector<TurnPhase>{TurnPhase::GemMoving, TurnPhase::Dropping,
                                              TurnPhase::PreviewOut, TurnPhase::PreviewIn,
                                              TurnPhase::Idle}));
    EXPECT_EQ(view->Session().board.Cell({6, 7}), view->Session().board.palette[0] + 1);
    EXPECT_EQ(sound.PlayedSounds(),
              (std::vector<Sound>{Sound::Select, Sound::Move, Sound::GemsDrop}));
}

// J and the menu key do what a right click does: the joker on the marble under the cursor.
TEST_F(ViewTest, AJokerByKeysRecoloursTheMarbleUnderTheCursor) {
    Show(960, 800);
    RunUntil(TurnPhase::Idle);
    LayOutSession(view->Session(), {".........", ".........", ".........", ".........", ".........",
                                    ".........", ".........", ".........", "bbbba...."});
    view->Session().board.jokers = 1;
    sound.Clear();
    Keys({Qt::Key_Down, Qt::Key_PageDown});
    ASSERT_EQ(CursorCell(), (CellPos{4, 8}));
    Keys({Qt::Key_J});
    EXPECT_EQ(sound.PlayedSounds(), (std::vector<Sound>{Sound::Joker}));
    EXPECT_EQ(view->Session().turn.phase, TurnPhase::Removing);
    RunUntil(TurnPhase::Idle);
    EXPECT_EQ(view->Session().board.score, 5);
    EXPECT_EQ(view->Session().board.jokers, 0);

    LoneGem({4, 8});
    sound.Clear();
    Keys({Qt::Key_Menu});
    EXPECT_EQ(sound.PlayedSounds(), (std::vector<Sound>{Sound::Refuse})) << "no joker is left";
}

// A target the marble cannot reach is refused and keeps it in hand; Escape puts it down, and
// then a free cell is no target at all.
TEST_F(ViewTest, ARefusedTargetKeepsTheMarbleAndEscapePutsItDown) {
    Show(960, 800);
    RunUntil(TurnPhase::Idle);
    LayOutSession(view->Session(), {"a........", ".........", "....b....", "...b.b...", "....b....",
                                    ".........", ".........", ".........", "........."});
    sound.Clear();
    Keys({Qt::Key_Up, Qt::Key_Home, Qt::Key_PageUp});
    ASSERT_EQ(CursorCell(), (CellPos{0, 0}));
    Keys({Qt::Key_Return, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down,
          Qt::Key_Down, Qt::Key_Down, Qt::Key_Space});
    EXPECT_EQ(sound.PlayedSounds(), (std::vector<Sound>{Sound::Select, Sound::Refuse}))
        << "(4, 3) is walled in";
    EXPECT_EQ(view->Session().turn.phase, TurnPhase::AwaitTarget);
    const CGem* selected = FirstInState(view->Session().gems, AnimState::Selected);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->Cell(), (CellPos{0, 0}));

    sound.Clear();
    Keys({Qt::Key_Escape});
    EXPECT_EQ(view->Session().turn.phase, TurnPhase::Idle);
    EXPECT_EQ(FirstInState(view->Session().gems, AnimState::Selected), nullptr);
    Keys({Qt::Key_Home, Qt::Key_Space});
    EXPECT_EQ(view->Session().turn.phase, TurnPhase::Idle);
    EXPECT_TRUE(sound.PlayedSounds().empty()) << "putting down and a free cell are silent";
}

// The cursor stops at every edge, whichever key pushes it there.
TEST_F(ViewTest, TheCursorStopsAtTheBoardsEdges) {
    Show(960, 800);
    RunUntil(TurnPhase::Idle);
    LoneGem({4, 4});
    struct Case {
        std::initializer_list<Qt::Key> keys;
        CellPos at;
    };
    const Case cases[] = {
        {{Qt::Key_Home, Qt::Key_Left}, {0, 4}},
        {{Qt::Key_PageUp, Qt::Key_Up, Qt::Key_Up}, {0, 0}},
        {{Qt::Key_End, Qt::Key_Right}, {8, 0}},
        {{Qt::Key_PageDown, Qt::Key_Down}, {8, 8}},
        {{Qt::Key_Home, Qt::Key_Right, Qt::Key_Up}, {1, 7}},
    };
    Keys({Qt::Key_Up});
    ASSERT_EQ(CursorCell(), (CellPos{4, 4}));
    for (const Case& c : cases) {
        Keys(c.keys);
        EXPECT_EQ(CursorCell(), c.at);
        EXPECT_EQ(view->Session().layout.litCell, c.at) << "the hover goes with it";
    }
}

// The pointer and the keys take turns: a real pointer movement hides the cursor and takes the
// hover, the next key brings both back; a pointer that only reports where it already was
// changes nothing.
TEST_F(ViewTest, PointerAndKeysTakeTurns) {
    Show(960, 800);
    RunUntil(TurnPhase::Idle);
    LayOutSession(view->Session(), {".........", ".........", ".........", ".........", "....a....",
                                    ".........", ".........", ".........", "b........"});
    sound.Clear();
    Keys({Qt::Key_Right, Qt::Key_Right});
    ASSERT_EQ(CursorCell(), (CellPos{5, 4}));
    MovePointer(CentreOf({0, 8}));
    EXPECT_FALSE(view->Cursor().Shown());
    ASSERT_NE(Hovered(), nullptr);
    EXPECT_EQ(Hovered()->Cell(), (CellPos{0, 8}));
    Keys({Qt::Key_Left});
    EXPECT_EQ(CursorCell(), (CellPos{5, 4})) << "it comes back where it was, without a step";
    EXPECT_EQ(Hovered(), nullptr);
    EXPECT_EQ(view->Session().layout.hoverCell, (CellPos{5, 4}));
    MovePointer(CentreOf({0, 8}));
    EXPECT_TRUE(view->Cursor().Shown()) << "the pointer did not move";
    EXPECT_EQ(view->Session().layout.hoverCell, (CellPos{5, 4}));

    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, CentreOf({0, 8}));
    EXPECT_FALSE(view->Cursor().Shown()) << "a click is the pointer's too";
    EXPECT_EQ(view->Session().turn.phase, TurnPhase::AwaitTarget);
    Keys({Qt::Key_Up});
    EXPECT_EQ(CursorCell(), (CellPos{0, 8})) << "it appears on the marble the pointer picked up";
    Keys({Qt::Key_Tab});
    EXPECT_EQ(CursorCell(), (CellPos{4, 4})) << "Tab goes on to the next marble";
    Keys({Qt::Key_Space});
    EXPECT_EQ(FirstInState(view->Session().gems, AnimState::Selected)->Cell(), (CellPos{4, 4}));
    view->Session().board.jokers = 1;
    QTest::mouseClick(view.get(), Qt::RightButton, Qt::NoModifier, CentreOf({0, 8}));
    EXPECT_EQ(sound.PlayedSounds(),
              (std::vector<Sound>{Sound::Select, Sound::Select, Sound::Refuse}))
        << "a right click acts on the marble under the pointer, not the cursor's";
    EXPECT_EQ(view->Session().board.Cell({4, 4}), view->Session().board.palette[0] + 1);
}

// Keys that are commands belong to the window; Tab walks the marbles instead of leaving the
// board.
TEST_F(ViewTest, CommandKeysPassThroughAndTabKeepsTheFocus) {
    QWidget window;
    auto* field = new QLineEdit(&window);
    view->setParent(&window);
    window.resize(960, 840);
    view->setGeometry(0, 40, 960, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    view->OnViewSize(960, 800);
    RunUntil(TurnPhase::Idle);
    LoneGem({7, 7});
    view->setFocus();
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
    } commands[] = {{Qt::Key_F1, Qt::NoModifier},          {Qt::Key_Q, Qt::ControlModifier},
                    {Qt::Key_J, Qt::ControlModifier},      {Qt::Key_Left, Qt::AltModifier},
                    {Qt::Key_Space, Qt::ControlModifier},  {Qt::Key_Escape, Qt::ShiftModifier},
                    {Qt::Key_Return, Qt::ControlModifier}, {Qt::Key_A, Qt::NoModifier}};
    for (const auto& c : commands) {
        EXPECT_FALSE(KeyTaken(c.key, c.modifiers)) << c.key << " " << c.modifiers;
    }
    EXPECT_FALSE(view->Cursor().Shown()) << "no command showed the cursor";
    EXPECT_TRUE(KeyTaken(Qt::Key_Left));
    QTest::keyClick(view.get(), Qt::Key_Tab);
    EXPECT_EQ(CursorCell(), (CellPos{7, 7}));
    QTest::keyClick(view.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(CursorCell(), (CellPos{7, 7})) << "the only marble";
    EXPECT_EQ(QApplication::focusWidget(), view.get()) << "the focus stays on the board";
    EXPECT_FALSE(field->hasFocus());
    view->setParent(nullptr);
}

namespace {

// Where a cell's tile lies in the picture, as the cell mask says; it lies within a cell's width
// of any of its points.
QRect TileBox(CChildView& view, CellPos cell, PixelPoint onTile) {
    const QImage& mask = view.Cache().cellMask;
    const ViewLayout& layout = view.Session().layout;
    const int reach = layout.pictureWidth / view.Session().board.params.boardSize;
    const QRect around =
        QRect(onTile.x - reach, onTile.y - reach, 2 * reach, 2 * reach) & mask.rect();
    QRect box;
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            if ((mask.pixel(x, y) & 0xFFFFFF) == kMaskCell &&
                PickCell(mask, layout.pictureWidth, layout.viewScale, QPoint(x, y)) == cell) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// The bounding box of the pixels where two frames differ, and whether any of them is the
// mark's bright colour.
struct Difference {
    QRect box;
    int bright = 0;
};
Difference Compare(const QImage& with, const QImage& without) {
    Difference d;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const QRgb p = with.pixel(x, y);
            if (p != without.pixel(x, y)) {
                d.box |= QRect(x, y, 1, 1);
                d.bright += qRed(p) > 220 && qGreen(p) > 190 && qBlue(p) < 140;
            }
        }
    }
    return d;
}

} // namespace

// The cursor's own mark lies on the corners of its cell's tile, over a free tile and over a
// marble alike, and it goes when the pointer takes over the same cell.
TEST_F(ViewTest, TheCursorMarkFramesItsTileAndGoesWithAPointerMove) {
    Show(960, 800);
    RunUntil(TurnPhase::Idle);
    for (const CellPos cell : {CellPos{4, 4}, CellPos{0, 8}, CellPos{8, 0}}) {
        for (const bool marble : {false, true}) {
            LayOutSession(view->Session(), RowsWith(9, {4, 1}, 'a'));
            if (marble) {
                LoneGem(cell);
            }
            MovePointer(QPoint(0, 0));
            QTest::keyClick(view.get(), Qt::Key_Up); // shows the cursor where it was
            while (CursorCell().x != cell.x) {
                QTest::keyClick(view.get(), CursorCell().x < cell.x ? Qt::Key_Right : Qt::Key_Left);
            }
            while (CursorCell().y != cell.y) {
                QTest::keyClick(view.get(), CursorCell().y < cell.y ? Qt::Key_Down : Qt::Key_Up);
            }
            ASSERT_TRUE(view->ComposeFrame());
            const QImage with = view->Cache().frameBuffer.copy();
            // The pointer over the same cell lights the same tile and marble, without the mark.
            const PixelPoint anchor = view->Session().layout.hoverPoint;
            const PixelPoint origin = view->Session().layout.PictureOrigin();
            MovePointer(QPoint(origin.x + anchor.x, origin.y + anchor.y));
            ASSERT_FALSE(view->Cursor().Shown());
            ASSERT_EQ(view->Session().layout.litCell, cell);
            ASSERT_TRUE(view->ComposeFrame());
            const Difference d = Compare(with, view->Cache().frameBuffer);
            const QRect tile = TileBox(*view, cell, anchor);
            EXPECT_TRUE(tile.adjusted(-1, -1, 1, 1).contains(d.box))
                << cell.x << "," << cell.y << " tile " << tile.x() << "," << tile.y() << " "
                << tile.width() << "x" << tile.height() << " mark " << d.box.x() << "," << d.box.y()
                << " " << d.box.width() << "x" << d.box.height();
            EXPECT_GT(d.box.width(), tile.width() * 4 / 5) << "from the left corners to the right";
            EXPECT_GT(d.box.height(), tile.height() * 4 / 5) << "from the far corners to the near";
            EXPECT_GT(d.bright, tile.width()) << "bright strokes along the brackets";
        }
    }
}

// Partial frames must equal whole ones with the cursor's mark coming, moving and going too.
TEST_F(ViewTest, PartialFramesEqualWholeFramesWithTheKeyboardCursor) {
    Show(960, 800);
    std::mt19937 rng(29);
    const Qt::Key keys[] = {Qt::Key_Left,  Qt::Key_Right,  Qt::Key_Up,       Qt::Key_Down,
                            Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape,   Qt::Key_Tab,
                            Qt::Key_Home,  Qt::Key_End,    Qt::Key_PageDown, Qt::Key_J};
    for (int tick = 0; tick < 900; ++tick) {
        if (tick % 7 == 0) {
            if (rng() % 6 == 0) {
                const CellPos c{static_cast<int>(rng() % 9), static_cast<int>(rng() % 9)};
                MovePointer(CentreOf(c));
            } else {
                view->Session().board.jokers = 1;
                QTest::keyClick(view.get(), keys[rng() % std::size(keys)]);
            }
        }
        clockMs += 16;
        view->Session().Tick();
        ASSERT_NO_FATAL_FAILURE(ExpectPartialFrameIsWhole(tick));
    }
}

namespace {

// Where a frame is redder than another within an area, and the box of those pixels.
struct Reddening {
    QRect box;
    int pixels = 0;
};
Reddening RedderThan(const QImage& with, const QImage& without, const QRect& area) {
    constexpr int kClearlyRedder = 40;
    Reddening r;
    const QRect within = area & with.rect();
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb a = with.pixel(x, y);
            const QRgb b = without.pixel(x, y);
            if ((qRed(a) - qGreen(a)) - (qRed(b) - qGreen(b)) > kClearlyRedder) {
                r.box |= QRect(x, y, 1, 1);
                ++r.pixels;
            }
        }
    }
    return r;
}

} // namespace

// A refused request answers on the board as well, with the sound off: the target's tile, or the
// marble a joker could not recolour, reddens and fades back within the cue's time, and a click
// in the meantime is taken as any other.
TEST_F(ViewTest, ARefusalShowsOnItsCellFadesAndTakesTheNextClick) {
    struct Case {
        bool joker;
        CellPos cell;
    };
    for (const Case c : {Case{false, {4, 3}}, Case{true, {4, 4}}}) {
        Show(960, 800);
        RunUntil(TurnPhase::Idle);
        view->Session().SetSoundOn(false);
        view->Session().board.jokers = 0;
        LayOutSession(view->Session(),
                      {"a........", ".........", "....b....", "...b.b...", "....b....", ".........",
                       ".........", ".........", "........."});
        if (!c.joker) {
            MovePointer(CentreOf({0, 0}));
            QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, CentreOf({0, 0}));
            ASSERT_EQ(view->Session().turn.phase, TurnPhase::AwaitTarget);
        }
        MovePointer(CentreOf(c.cell));
        ASSERT_TRUE(view->ComposeFrame());
        const QImage before = view->Cache().frameBuffer.copy();
        QTest::mouseClick(view.get(), c.joker ? Qt::RightButton : Qt::LeftButton, Qt::NoModifier,
                          CentreOf(c.cell));
        ASSERT_TRUE(view->Session().turn.refusal.Running()) << "(4, 3) is walled in";
        EXPECT_FALSE(view->Session().SleepsUntilInput()) << "the fade needs the ticks";
        clockMs += 16;
        view->Session().Tick();
        ASSERT_TRUE(view->ComposeFrame());
        const PixelPoint origin = view->Session().layout.PictureOrigin();
        const QPoint centre = CentreOf(c.cell) - QPoint(origin.x, origin.y);
        const QRect tile = TileBox(*view, c.cell, {centre.x(), centre.y()});
        const int side = view->Cache().gemPictures[0][c.cell.y].width();
        // The cell refused and its neighbours' places, away from the bouncing marble.
        const QRect near = tile.adjusted(-side, -side, side, side);
        const QRect where =
            c.joker ? QRect(centre - QPoint(side, side) / 2, QSize(side, side)) : tile;
        const Reddening cue = RedderThan(view->Cache().frameBuffer, before, near);
        EXPECT_GT(cue.pixels, side * side / 8) << "a cue that can be seen, joker " << c.joker;
        EXPECT_TRUE(where.adjusted(-2, -2, 2, 2).contains(cue.box))
            << "on the cell refused alone, joker " << c.joker;

        for (int t = 0; t <= kRefusalCueMs; t += 16) {
            clockMs += 16;
            view->Session().Tick();
        }
        EXPECT_FALSE(view->Session().turn.refusal.Running());
        ASSERT_TRUE(view->ComposeFrame());
        EXPECT_EQ(RedderThan(view->Cache().frameBuffer, before, near).pixels, 0)
            << "the cue is gone";

        // Refused again, and at once a click elsewhere: the marble at (0, 0) goes to a free
        // cell, or the marble refused a joker is picked up.
        QTest::mouseClick(view.get(), c.joker ? Qt::RightButton : Qt::LeftButton, Qt::NoModifier,
                          CentreOf(c.cell));
        ASSERT_TRUE(view->Session().turn.refusal.Running());
        const CellPos next = c.joker ? c.cell : CellPos{8, 8};
        MovePointer(CentreOf(next));
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, CentreOf(next));
        EXPECT_EQ(view->Session().turn.phase,
                  c.joker ? TurnPhase::AwaitTarget : TurnPhase::GemMoving);
    }
}

// The lit tile follows the pointer off the board: over the bars (the view is left), over the
// picture's edge beyond the tiles and outside the window, the board is shown unlit.
TEST_F(ViewTest, LeavingTheBoardClearsTheLitTile) {
    Show(960, 800);
    RunUntil(TurnPhase::Idle);
    LoneGem({2, 2});
    MovePointer(QPoint(0, 0));
    ASSERT_TRUE(view->ComposeFrame());
    const QImage unlit = view->Cache().frameBuffer.copy();
    enum class Away { Leave, OffTheTiles, OutsideTheWindow };
    for (const Away away : {Away::Leave, Away::OffTheTiles, Away::OutsideTheWindow}) {
        MovePointer(CentreOf({6, 7}));
        ASSERT_EQ(view->Session().layout.litCell, (CellPos{6, 7}));
        ASSERT_TRUE(view->ComposeFrame());
        ASSERT_NE(view->Cache().frameBuffer, unlit);
        switch (away) {
        case Away::Leave: {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(view.get(), &leave);
            break;
        }
        case Away::OffTheTiles:
            MovePointer(QPoint(3, 3));
            break;
        case Away::OutsideTheWindow:
            MovePointer(QPoint(-20, 900));
            break;
        }
        EXPECT_EQ(view->Session().layout.litCell, (CellPos{-1, -1})) << static_cast<int>(away);
        ASSERT_TRUE(view->ComposeFrame());
        EXPECT_EQ(view->Cache().frameBuffer, unlit) << static_cast<int>(away);
    }
}

// A marble's picture reaches up over the tile behind it; pointing there lights the marble and
// its own cell, just as pointing at its foot does, and never the tile behind.
TEST_F(ViewTest, PointingAtAMarbleLightsOnlyItsCell) {
    Show(960, 800);
    RunUntil(TurnPhase::Idle);
    for (const CellPos cell : {CellPos{4, 8}, CellPos{0, 8}, CellPos{6, 5}}) {
        LoneGem(cell);
        const CGem& gem = view->Session().gems[0];
        const PixelPoint origin = view->Session().layout.PictureOrigin();
        const QPoint foot = CentreOf(cell);
        const QPoint upperThird(origin.x + gem.left + gem.size / 2,
                                origin.y + gem.top + gem.size / 5);
        const ViewLayout& layout = view->Session().layout;
        const std::optional<CellPos> behind =
            PickCell(view->Cache().cellMask, layout.pictureWidth, layout.viewScale,
                     upperThird - QPoint(origin.x, origin.y));
        ASSERT_TRUE(behind && *behind != cell) << "the marble's top lies over another tile";

        MovePointer(foot);
        ASSERT_NE(Hovered(), nullptr);
        ASSERT_TRUE(view->ComposeFrame());
        const QImage atFoot = view->Cache().frameBuffer.copy();
        MovePointer(upperThird);
        ASSERT_NE(Hovered(), nullptr);
        ASSERT_TRUE(view->ComposeFrame());
        EXPECT_EQ(view->Cache().frameBuffer, atFoot) << cell.x << "," << cell.y;
    }
}

namespace {

const orvi::test::TestRun kRun{
    orvi::test::TestRun::DefaultEnvironment("QT_QPA_PLATFORM", "offscreen"),
    orvi::test::TestRun::Application<QApplication>(),
    orvi::test::TestRun::Keeping<orvi::test::ShownTheme>()};

} // namespace
