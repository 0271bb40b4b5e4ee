// The view in a real window of a Wayland compositor (weston, run by UnderWeston.sh): what the
// compositor shows after every tick is the frame the view composed, although each tick hands
// over only the part that changed, and the compositor may not have shown the last one yet.
// What weston shows is read back from the X display it draws its output into.
#include "BoardText.h"
#include "CChildView.h"
#include "CellCentre.h"
#include "RecordingSoundOutput.h"
#include "Screen.h"
#include "SettingsSandbox.h"
#include "TestRun.h"
#include "WholeFrame.h"

#include <QApplication>
#include <QTest>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sys/resource.h>
#include <thread>
#include <xcb/xcb.h>

using namespace orvi;
using namespace orvi::test;

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 800;
// Weston shows a frame at its next repaint; long past that, the screen is wrong for good.
constexpr auto kLongestToShow = std::chrono::seconds(5);

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Weston's output, a window of the virtual X display as large as the output.
class WestonOutput {
public:
    WestonOutput() : connection_(xcb_connect(nullptr, nullptr), xcb_disconnect) {
        if (xcb_connection_has_error(connection_.get()) != 0) {
            return;
        }
        xcb_connection_t* c = connection_.get();
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr), &std::free);
        if (!tree) {
            return;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            ReplyPtr<xcb_get_geometry_reply_t> g(
                xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr), &std::free);
            if (g && g->width == kWidth && g->height == kHeight) {
                window_ = children[i];
            }
        }
    }

    bool Found() const { return window_ != 0; }

    QImage Shown() const {
        xcb_connection_t* c = connection_.get();
        ReplyPtr<xcb_get_image_reply_t> reply(
            xcb_get_image_reply(
                c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, 0, 0, kWidth, kHeight, ~0u),
                nullptr),
            &std::free);
        if (!reply) {
            return {};
        }
        return QImage(xcb_get_image_data(reply.get()), kWidth, kHeight, kWidth * 4,
                      QImage::Format_RGB32)
            .copy();
    }

private:
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
    xcb_window_t window_ = 0;
};

// The first pixel where two pictures differ in the 24 bits both keep, or none.
std::optional<QPoint> FirstDifference(const QImage& a, const QImage& b) {
    for (int y = 0; y < kHeight; ++y) {
        const auto* p = reinterpret_cast<const uint32_t*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const uint32_t*>(b.constScanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            if ((p[x] & 0xffffff) != (q[x] & 0xffffff)) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

class WaylandScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "wayland");
        ASSERT_TRUE(output_.Found()) << "weston's output on the X display";
        window_ = std::make_unique<QWidget>();
        // Weston draws the pointer over what it shows, where the pointer shows an image.
        window_->setCursor(Qt::BlankCursor);
        view = new CChildView(sound, ViewStrings::English(), StatusFontFace(Language::English),
                              window_.get());
        view->SetClock([this] { return clockMs; });
        view->setCursor(Qt::BlankCursor);
        ASSERT_EQ(view->Output().Way(), "straight to the Wayland compositor")
            << "a Wayland compositor that shares memory with the program";
        window_->resize(kWidth, kHeight);
        view->setGeometry(0, 0, kWidth, kHeight);
        ShowWindow();
    }
    void TearDown() override { window_.reset(); }

    void ShowWindow() {
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        QApplication::processEvents();
        ASSERT_EQ(view->size(), QSize(kWidth, kHeight)) << "the kiosk shell fills the output";
    }

    // Once the view has waited for the compositor, the compositor's next repaint has shown
    // the frame; the toolkit's painting is not waited for, so the screen is looked at until it
    // shows the frame. Events handled meanwhile (the window taking the keyboard, say) may
    // change the frame, so what it should be is composed anew each time.
    void ExpectScreenShowsTheFrame(int tick) {
        const auto until = std::chrono::steady_clock::now() + kLongestToShow;
        std::optional<QPoint> wrong;
        do {
            view->Output().Wait();
            const QImage shown = output_.Shown();
            ASSERT_FALSE(shown.isNull());
            const QImage expected = WindowAsShown(*view, QSize(kWidth, kHeight));
            ASSERT_FALSE(expected.isNull());
            wrong = FirstDifference(shown, expected);
            if (!wrong) {
                return;
            }
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < until);
        FAIL() << "tick " << tick << " at " << wrong->x() << "," << wrong->y() << " phase "
               << static_cast<int>(view->Session().turn.phase);
    }

    // One timer call as the periodic timer makes it: the tick, its frame, and the frame's way
    // to the screen.
    void Tick() {
        clockMs += 16;
        ASSERT_TRUE(view->OnTimer());
    }

    QPoint CentreOf(CellPos c) { return test::CellCentre(view->Session(), c); }

    void LayOutAndPickUp() {
        LayOutSession(view->Session(),
                      {".........", ".......a.", ".........", ".....b...", ".........", ".........",
                       ".........", ".........", "bbbb....."});
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, CentreOf({5, 3}));
    }

    WestonOutput output_;
    SettingsSandbox home_;
    RecordingSoundOutput sound;
    std::unique_ptr<QWidget> window_;
    CChildView* view = nullptr;
    int64_t clockMs = 0;
};

// The start slides and flies whole frames in; then marbles bounce, travel, vanish and drop,
// each tick changing a little of the picture. Many ticks come before the compositor has shown
// the last one; their changes go together.
TEST_F(WaylandScreenTest, EveryFrameReachesTheCompositorWhole) {
    std::mt19937 rng(5);
    const GameSession& s = view->Session();
    for (int tick = 0; tick < 700; ++tick) {
        if (tick % 150 == 100 && s.turn.phase == TurnPhase::Idle) {
            LayOutAndPickUp();
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, CentreOf({4, 8}));
        } else if (tick % 40 == 0 && !s.gems.empty()) {
            const CGem& g = s.gems[rng() % s.gems.size()];
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, CentreOf(g.Cell()));
        } else if (tick % 40 == 30 && !s.board.freeCells.empty()) {
            const auto& free = s.board.freeCells;
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                              CentreOf(free[rng() % free.size()]));
        }
        ASSERT_NO_FATAL_FAILURE(Tick());
        // Every third tick is looked at: those between reach the compositor joined with it.
        if (tick % 3 == 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectScreenShowsTheFrame(tick));
        }
    }
}

// A bounce shown tick by tick, each tick waited for: every buffer is brought up to date with
// what changed while the compositor held it.
TEST_F(WaylandScreenTest, EveryTickOfABounceReachesTheCompositor) {
    const GameSession& s = view->Session();
    for (int tick = 0; tick < 2000 && s.turn.phase != TurnPhase::Idle; ++tick) {
        ASSERT_NO_FATAL_FAILURE(Tick());
    }
    LayOutAndPickUp();
    ASSERT_EQ(s.turn.phase, TurnPhase::AwaitTarget);
    for (int tick = 0; tick < 200; ++tick) {
        if (tick == 100) {
            QTest::mouseMove(view, CentreOf({5, 4}));
        }
        ASSERT_NO_FATAL_FAILURE(Tick());
        ASSERT_NO_FATAL_FAILURE(ExpectScreenShowsTheFrame(tick));
    }
}

// A program allowed files of no more than a few frames' size cannot share the game's buffers
// with the compositor: the frames go through the toolkit's painting, whose buffers hold one
// window each, and the screen still shows every one of them whole.
class RefusedWaylandScreenTest : public WaylandScreenTest {
protected:
    void SetUp() override {
        std::signal(SIGXFSZ, SIG_IGN); // a file refused its size says so, and no more
        getrlimit(RLIMIT_FSIZE, &kept_);
        rlimit small = kept_;
        small.rlim_cur = rlim_t(kWidth) * kHeight * 4 * 3 / 2;
        setrlimit(RLIMIT_FSIZE, &small);
        ASSERT_NO_FATAL_FAILURE(WaylandScreenTest::SetUp());
    }
    void TearDown() override {
        WaylandScreenTest::TearDown();
        setrlimit(RLIMIT_FSIZE, &kept_);
    }

    rlimit kept_{};
};

TEST_F(RefusedWaylandScreenTest, TheFramesGoThroughTheToolkit) {
    for (int tick = 0; tick < 150; ++tick) {
        ASSERT_NO_FATAL_FAILURE(Tick());
        QApplication::processEvents();
        if (tick % 3 == 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectScreenShowsTheFrame(tick));
        }
    }
    EXPECT_EQ(view->Output().Way(), "through the toolkit");
}

} // namespace

namespace {

const orvi::test::TestRun kRun{
    orvi::test::TestRun::Environment("QT_QPA_PLATFORM", "wayland"),
    // The kiosk shell shows the window without a frame; none is drawn inside it either.
    orvi::test::TestRun::Environment("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1"),
    orvi::test::TestRun::Application<QApplication>()};

} // namespace
