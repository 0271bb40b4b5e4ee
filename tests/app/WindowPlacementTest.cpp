// The main window comes back where it was left, fitted into the screen it opens on.
#include "AppFixture.h"
#include "FitOnScreen.h"

#include <QScreen>
#include <QTest>
#include <vector>

using namespace orvi;
using namespace orvi::test;

// Breaks if a window larger than the screen, or left partly or wholly off it (as on a monitor
// since removed), does not come back wholly on the screen, or if one that fits is moved at all.
TEST(FitOnScreenTest, AWindowComesBackWhollyOnTheScreen) {
    struct Case {
        const char* what;
        QRect wanted;
        QRect available;
        QRect expected;
    };
    const QRect screen(0, 0, 1400, 1050);
    const QRect second(1400, 0, 1920, 1080);
    const std::vector<Case> cases = {
        {"fits", {100, 80, 900, 750}, screen, {100, 80, 900, 750}},
        {"fills exactly", screen, screen, screen},
        {"too wide", {50, 40, 3000, 700}, screen, {0, 40, 1400, 700}},
        {"too tall", {50, 40, 900, 2000}, screen, {50, 0, 900, 1050}},
        {"too large both ways", {-300, -200, 4000, 3000}, screen, screen},
        {"past the right edge", {1000, 80, 900, 750}, screen, {500, 80, 900, 750}},
        {"past the bottom edge", {100, 900, 900, 750}, screen, {100, 300, 900, 750}},
        {"above and left of it", {-500, -90, 900, 750}, screen, {0, 0, 900, 750}},
        {"on a monitor since removed", {2000, 100, 900, 750}, screen, {500, 100, 900, 750}},
        {"far off", {-90000, 90000, 900, 750}, screen, {0, 300, 900, 750}},
        {"on the second monitor", {2000, 100, 900, 750}, second, {2000, 100, 900, 750}},
        {"onto the second monitor", {100, 100, 900, 750}, second, {1400, 100, 900, 750}},
        {"below a panel", {100, 0, 900, 750}, {0, 30, 1400, 1020}, {100, 30, 900, 750}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FitOnScreen(c.wanted, c.available), c.expected);
    }
}

namespace {

QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The frame made as at a start, before the fixture gives it a size of its own.
class PlacementTest : public AppTest {
protected:
    void MakeFrame() {
        ClearFirstRun();
        ASSERT_TRUE(App().InitInstance()) << App().StartFailure().toStdString();
        frame = std::make_unique<CMainFrame>(sound);
    }
};

} // namespace

// Breaks if the first start does not open at three quarters of the screen's height in the
// board's shape.
TEST_F(PlacementTest, TheFirstStartKeepsTheFirstSize) {
    MakeFrame();
    const int height = Available().height() * 3 / 4;
    EXPECT_EQ(frame->size(), QSize(std::min(Available().width(), height * 6 / 5), height));
}

// Breaks if the size, place and maximised state the window was closed with do not come back
// at the next start, the place a maximised window goes back to included.
TEST_F(PlacementTest, TheWindowComesBackAsItWasLeft) {
    MakeFrame();
    frame->move(60, 50);
    frame->resize(700, 600);
    frame->show();
    frame->close();
    ASSERT_EQ(ReadWindowPlacement(), (WindowPlacement{QRect(60, 50, 700, 600), false}));
    frame.reset();

    MakeFrame();
    EXPECT_EQ(frame->pos(), QPoint(60, 50));
    EXPECT_EQ(frame->size(), QSize(700, 600));
    frame->show();
    frame->showMaximized();
    QApplication::processEvents();
    frame->close();
    EXPECT_EQ(ReadWindowPlacement(), (WindowPlacement{QRect(60, 50, 700, 600), true}));
    frame.reset();

    MakeFrame();
    frame->show();
    EXPECT_TRUE(QTest::qWaitFor([this] { return frame->isMaximized(); }));
    frame->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(frame->size(), QSize(700, 600));
}

// Breaks if a window left larger than this screen, or where no screen is now, opens anywhere but
// wholly on the screen.
TEST_F(PlacementTest, AWindowLeftOffTheScreenComesBackOnIt) {
    const QRect available = Available();
    WriteWindowPlacement(
        {QRect(available.right() + 4000, 40, available.width() * 2, available.height() + 500),
         false});
    MakeFrame();
    EXPECT_TRUE(available.contains(QRect(frame->pos(), frame->size())))
        << frame->pos().x() << "," << frame->pos().y() << " " << frame->width() << "x"
        << frame->height();
}
