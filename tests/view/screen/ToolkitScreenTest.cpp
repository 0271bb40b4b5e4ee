// The toolkit's way to the window: what it paints around the board picture.
#include "ToolkitScreen.h"

#include "TestRun.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace orvi;

// Centred, the picture leaves (3000 - 960) / 2 = 1020 columns on either side and covers 1020 to
// 1979; equal heights leave no band above or below.
TEST(EraseMargins, PaintsTheBandsAroundThePictureBlack) {
    QImage client(3000, 800, QImage::Format_RGB32);
    client.fill(Qt::white);
    {
        QPainter p(&client);
        ToolkitScreen::EraseMargins(p, client.size(), QSize(960, 800));
    }
    // The mask drops the alpha byte, which QImage::pixel reports as 0xFF for this format.
    EXPECT_EQ(client.pixel(1019, 400) & 0xFFFFFF, 0u);
    EXPECT_EQ(client.pixel(1020, 400) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(client.pixel(1979, 400) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(client.pixel(1980, 400) & 0xFFFFFF, 0u);
}

namespace {

const orvi::test::TestRun kRun{
    orvi::test::TestRun::DefaultEnvironment("QT_QPA_PLATFORM", "offscreen"),
    orvi::test::TestRun::Application<QGuiApplication>()};

} // namespace
