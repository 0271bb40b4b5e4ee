// The colours of the window around the board: the board's by default, readable in every state,
// and the desktop's at once when the player asks for them, kept for the next start.
#include "AppFixture.h"
#include "BoardColours.h"
#include "FramePalette.h"
#include "ModuleIds.h"

#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <cmath>
#include <vector>

using namespace orvi;
using namespace orvi::test;
namespace cmd = orvi::lang::cmd;

namespace {

// The relative luminance of a colour as the web's accessibility guidelines define it.
double Luminance(const QColor& c) {
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The mean luminance of what a widget shows.
double ShownLuminance(QWidget& widget) {
    const QImage shot = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            sum += Luminance(QColor::fromRgb(shot.pixel(x, y)));
        }
    }
    return sum / (shot.width() * shot.height());
}

struct Pair {
    QPalette::ColorRole text;
    QPalette::ColorRole background;
    double least;
};

} // namespace

// Breaks if any text, link, selection or tooltip of the board's palette is hard to read on its
// background, in the active and inactive window alike, or if disabled text fades out of sight.
TEST(FramePaletteTest, EveryTextReadsOnItsBackground) {
    const QPalette p = FramePalette::BoardPalette();
    const std::vector<Pair> readable = {
        {QPalette::WindowText, QPalette::Window, 4.5},
        {QPalette::Text, QPalette::Base, 4.5},
        {QPalette::Text, QPalette::AlternateBase, 4.5},
        {QPalette::ButtonText, QPalette::Button, 4.5},
        {QPalette::HighlightedText, QPalette::Highlight, 4.5},
        {QPalette::ToolTipText, QPalette::ToolTipBase, 4.5},
        {QPalette::Link, QPalette::Base, 4.5},
        {QPalette::LinkVisited, QPalette::Base, 4.5},
        {QPalette::BrightText, QPalette::Button, 4.5},
        {QPalette::PlaceholderText, QPalette::Base, 3.0},
        // A selection and a focus mark stand out from the window as a whole.
        {QPalette::Highlight, QPalette::Window, 3.0},
        {QPalette::Highlight, QPalette::Base, 3.0},
    };
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const Pair& pair : readable) {
            SCOPED_TRACE(testing::Message() << "group " << group << " text " << pair.text << " on "
                                            << pair.background);
            EXPECT_GE(Contrast(p.color(group, pair.text), p.color(group, pair.background)),
                      pair.least);
        }
    }
    const std::vector<Pair> disabled = {
        {QPalette::WindowText, QPalette::Window, 3.0},
        {QPalette::Text, QPalette::Base, 3.0},
        {QPalette::ButtonText, QPalette::Button, 3.0},
        {QPalette::HighlightedText, QPalette::Highlight, 3.0},
    };
    for (const Pair& pair : disabled) {
        SCOPED_TRACE(testing::Message()
                     << "disabled text " << pair.text << " on " << pair.background);
        EXPECT_GE(Contrast(p.color(QPalette::Disabled, pair.text),
                           p.color(QPalette::Disabled, pair.background)),
                  pair.least);
    }
}

// Breaks if the frame's accent is not the cream of the board's status texts, or if the frame is
// not dark around the black board.
TEST(FramePaletteTest, TheAccentIsTheStatusCreamOnADarkFrame) {
    const QPalette p = FramePalette::BoardPalette();
    EXPECT_EQ(p.color(QPalette::Highlight).rgba(), kStatusTextColour);
    EXPECT_EQ(p.color(QPalette::Link).rgba(), kStatusTextColour);
    EXPECT_LT(Luminance(p.color(QPalette::Window)), 0.02);
    EXPECT_LT(Luminance(p.color(QPalette::Button)), 0.05);
}

// Breaks if the menu bar, toolbar and status bar are not drawn dark in the board's colours, if
// the option does not give them the desktop's colours at once and back again, or if the choice
// is not kept.
TEST_F(AppTest, TheFrameTakesTheBoardsColoursOrTheDesktopsAtOnce) {
    StartProgram();
    const QPalette board = FramePalette::BoardPalette();
    EXPECT_FALSE(ActionOf(cmd::kDesktopColours).isChecked());
    EXPECT_EQ(frame->menuBar()->palette().color(QPalette::Window), board.color(QPalette::Window));
    QWidget* const bars[] = {frame->menuBar(), &frame->ToolBar(), frame->statusBar()};
    for (QWidget* bar : bars) {
        EXPECT_LT(ShownLuminance(*bar), 0.06) << bar->metaObject()->className();
    }

    frame->OnCommand(cmd::kDesktopColours);
    EXPECT_TRUE(ActionOf(cmd::kDesktopColours).isChecked());
    EXPECT_TRUE(ReadDesktopColoursOn());
    EXPECT_NE(frame->menuBar()->palette().color(QPalette::Window), board.color(QPalette::Window));
    EXPECT_GT(ShownLuminance(*frame->menuBar()), 0.3) << "the offscreen desktop is light";

    frame->OnCommand(cmd::kDesktopColours);
    EXPECT_FALSE(ActionOf(cmd::kDesktopColours).isChecked());
    EXPECT_FALSE(ReadDesktopColoursOn());
    EXPECT_EQ(frame->statusBar()->palette().color(QPalette::WindowText),
              board.color(QPalette::WindowText));
}

// Breaks if a start after the choice shows the board's colours.
TEST_F(AppTest, TheDesktopsColoursAreKeptForTheNextStart) {
    WriteDesktopColoursOn(true);
    StartProgram();
    EXPECT_TRUE(ActionOf(cmd::kDesktopColours).isChecked());
    EXPECT_NE(QApplication::palette().color(QPalette::Window),
              FramePalette::BoardPalette().color(QPalette::Window));
    EXPECT_TRUE(App().styleSheet().isEmpty());
}
