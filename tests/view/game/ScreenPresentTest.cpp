// The view in a real window on an X server: what the server shows after every tick is the frame
// the view composed, although each tick hands over only the part that changed.
#include "BoardText.h"
#include "CChildView.h"
#include "CellCentre.h"
#include "RecordingSoundOutput.h"
#include "Screen.h"
#include "SettingsSandbox.h"
#include "ShownTheme.h"
#include "TestRun.h"
#include "WholeFrame.h"

#include <QApplication>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <xcb/xcb.h>

using namespace orvi;
using namespace orvi::test;

namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        window_->setAttribute(Qt::WA_TranslucentBackground, translucent_);
        view = new CChildView(sound, ViewStrings::English(), StatusFontFace(Language::English),
                              window_.get());
        view->SetClock([this] { return clockMs; });
        ASSERT_EQ(view->Output().Way(), "straight to the X server")
            << "an X server that takes the frames as they are";
        window_->resize(kWidth, kHeight);
        view->setGeometry(0, 0, kWidth, kHeight);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        QApplication::processEvents();
    }
    void TearDown() override { window_.reset(); }

    // The view's window as the server holds it.
    QImage OnScreen() {
        view->Output().Wait();
        xcb_connection_t* c =
            qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        const auto window = static_cast<xcb_window_t>(view->winId());
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
            xcb_get_image_reply(
                c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, kWidth, kHeight, ~0u),
                nullptr),
            &std::free);
        if (!reply) {
            return {};
        }
        const QImage shown(xcb_get_image_data(reply.get()), kWidth, kHeight, kWidth * 4,
                           QImage::Format_RGB32);
        return shown.copy();
    }

    void ExpectScreenShowsTheFrame(int tick) {
        const QImage shown = OnScreen();
        ASSERT_FALSE(shown.isNull());
        const QImage expected = WindowAsShown(*view, QSize(kWidth, kHeight));
        ASSERT_FALSE(expected.isNull());
        for (int y = 0; y < kHeight; ++y) {
            const auto* a = reinterpret_cast<const uint32_t*>(shown.constScanLine(y));
            const auto* b = reinterpret_cast<const uint32_t*>(expected.constScanLine(y));
            for (int x = 0; x < kWidth; ++x) {
                // The server keeps 24 bits; the byte above them is nobody's.
                ASSERT_EQ(a[x] & 0xffffff, b[x] & 0xffffff)
                    << "tick " << tick << " at " << x << "," << y << " phase "
                    << static_cast<int>(view->Session().turn.phase);
            }
        }
    }

    // One timer call as the periodic timer makes it: the tick, its frame, and the frame's way
    // to the screen.
    void Tick() {
        clockMs += 16;
        ASSERT_TRUE(view->OnTimer());
    }

    QPoint CentreOf(CellPos c) { return test::CellCentre(view->Session(), c); }

    // Lays a window over the board and takes it away again, so that the view must show its
    // whole frame anew.
    void CoverAndUncover() {
        QWidget cover;
        cover.setWindowFlag(Qt::FramelessWindowHint);
        cover.setGeometry(window_->geometry().adjusted(100, 100, -100, -100));
        QPalette white = cover.palette();
        white.setColor(QPalette::Window, Qt::white);
        cover.setPalette(white);
        cover.setAutoFillBackground(true);
        cover.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
        cover.hide();
        QTest::qWait(200);
    }

    static constexpr int kWidth = 960;
    static constexpr int kHeight = 800;
    SettingsSandbox home_;
    RecordingSoundOutput sound;
    std::unique_ptr<QWidget> window_;
    CChildView* view = nullptr;
    int64_t clockMs = 0;
    bool translucent_ = false;
};

// A window with an alpha channel, whose pixels the server does not keep as the frames lie.
class TranslucentScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        translucent_ = true;
        ScreenTest::SetUp();
    }
};

// The start slides and flies whole frames in; then marbles bounce, travel, vanish and drop,
// each tick changing a little of the picture.
TEST_F(ScreenTest, EveryFrameReachesTheScreenWhole) {
    std::mt19937 rng(5);
    const GameSession& s = view->Session();
    for (int tick = 0; tick < 700; ++tick) {
        if (tick % 150 == 100 && s.turn.phase == TurnPhase::Idle) {
            LayOutSession(view->Session(),
                          {".........", ".......a.", ".........", ".....b...", ".........",
                           ".........", ".........", ".........", "bbbb....."});
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, CentreOf({5, 3}));
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, CentreOf({4, 8}));
        } else if (tick % 40 == 0 && !s.gems.empty()) {
            // Select a marble and let it bounce, or send the selected one somewhere.
            const CGem& g = s.gems[rng() % s.gems.size()];
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, CentreOf(g.Cell()));
        } else if (tick % 40 == 30 && !s.board.freeCells.empty()) {
            const auto& free = s.board.freeCells;
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                              CentreOf(free[rng() % free.size()]));
        }
        ASSERT_NO_FATAL_FAILURE(Tick());
        ASSERT_NO_FATAL_FAILURE(ExpectScreenShowsTheFrame(tick));
    }
}

// A marble bouncing long enough comes round to the same heights, and its part of the frame is
// then copied from where it was kept: the screen still shows every frame whole, while the
// pointer lights another cell in between.
TEST_F(ScreenTest, ABounceShownAgainReachesTheScreenWhole) {
    const GameSession& s = view->Session();
    for (int tick = 0; tick < 2000 && s.turn.phase != TurnPhase::Idle; ++tick) {
        ASSERT_NO_FATAL_FAILURE(Tick());
    }
    LayOutSession(view->Session(), {".........", ".......a.", ".........", ".....b...", ".........",
                                    ".........", ".........", ".........", "bbbb....."});
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, CentreOf({5, 3}));
    ASSERT_EQ(s.turn.phase, TurnPhase::AwaitTarget);
    for (int tick = 0; tick < 400; ++tick) {
        if (tick == 200) {
            QTest::mouseMove(view, CentreOf({5, 4}));
        }
        ASSERT_NO_FATAL_FAILURE(Tick());
        ASSERT_NO_FATAL_FAILURE(ExpectScreenShowsTheFrame(tick));
    }
    // Shown whole again, from the frame buffer.
    ASSERT_NO_FATAL_FAILURE(CoverAndUncover());
    ASSERT_NO_FATAL_FAILURE(ExpectScreenShowsTheFrame(400));
    EXPECT_GT(view->Painter().RectsRestored(), 40);
}

// A window laid over the board and taken away again leaves the board as it was.
TEST_F(ScreenTest, AnUncoveredBoardIsShownAgain) {
    for (int tick = 0; tick < 200; ++tick) {
        ASSERT_NO_FATAL_FAILURE(Tick());
    }
    ASSERT_NO_FATAL_FAILURE(CoverAndUncover());
    ASSERT_NO_FATAL_FAILURE(ExpectScreenShowsTheFrame(200));
}

// The X server's way refuses such a window: the frames go through the toolkit's painting from
// the first, and the screen still shows every one of them whole.
TEST_F(TranslucentScreenTest, ARefusedWindowShowsEveryFrameThroughTheToolkit) {
    for (int tick = 0; tick < 150; ++tick) {
        ASSERT_NO_FATAL_FAILURE(Tick());
        QApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(ExpectScreenShowsTheFrame(tick));
    }
    EXPECT_EQ(view->Output().Way(), "through the toolkit");
}

} // namespace

namespace {

const orvi::test::TestRun kRun{orvi::test::TestRun::Environment("QT_QPA_PLATFORM", "xcb"),
                               orvi::test::TestRun::Application<QApplication>(),
                               orvi::test::TestRun::Keeping<orvi::test::ShownTheme>()};

} // namespace
