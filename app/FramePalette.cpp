#include "FramePalette.h"

#include "BoardColours.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace orvi {

namespace {

// Fusion draws every control from the palette alone, so no desktop theme shows through.
constexpr char kBoardStyle[] = "Fusion";

// The board's surround is black; the frame is a shade above it, so that its edge shows.
const QColor kNearBlack(0x17, 0x18, 0x1a);
const QColor kGraniteDeep(0x0f, 0x10, 0x11);
const QColor kGraniteDark(0x24, 0x26, 0x29);
const QColor kGraniteField(0x2b, 0x2d, 0x31); // where the player types and picks: a shade up
const QColor kGranite(0x33, 0x35, 0x39);
const QColor kGraniteLight(0x4a, 0x4d, 0x52);
const QColor kGraniteGlint(0x63, 0x66, 0x6c);
const QColor kStone(0xdd, 0xdd, 0xd6);         // text: light granite, a little warm
const QColor kStoneDisabled(0x8c, 0x8e, 0x92); // disabled text, still readable
const QColor kCream = QColor::fromRgb(kStatusTextColour);
const QColor kCreamVisited(0xd9, 0xd3, 0x9a);

void SetInGroups(QPalette& p, QPalette::ColorRole role, const QColor& colour) {
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, role, colour);
    }
}

} // namespace

FramePalette::FramePalette(QApplication& app)
    : app_(app), desktopStyle_(QApplication::style()->name()),
      desktopPalette_(QApplication::palette()), desktopStyleSheet_(app.styleSheet()) {}

QPalette FramePalette::BoardPalette() {
    QPalette p;
    SetInGroups(p, QPalette::Window, kNearBlack);
    SetInGroups(p, QPalette::WindowText, kStone);
    SetInGroups(p, QPalette::Base, kGraniteField);
    SetInGroups(p, QPalette::AlternateBase, kGranite);
    SetInGroups(p, QPalette::Text, kStone);
    SetInGroups(p, QPalette::PlaceholderText, kStoneDisabled);
    SetInGroups(p, QPalette::Button, kGranite);
    SetInGroups(p, QPalette::ButtonText, kStone);
    SetInGroups(p, QPalette::BrightText, kCream);
    SetInGroups(p, QPalette::Light, kGraniteGlint);
    SetInGroups(p, QPalette::Midlight, kGraniteLight);
    SetInGroups(p, QPalette::Mid, kGraniteDark);
    SetInGroups(p, QPalette::Dark, kGraniteDeep);
    SetInGroups(p, QPalette::Shadow, Qt::black);
    SetInGroups(p, QPalette::Highlight, kCream);
    SetInGroups(p, QPalette::HighlightedText, kNearBlack);
    SetInGroups(p, QPalette::Link, kCream);
    SetInGroups(p, QPalette::LinkVisited, kCreamVisited);
    SetInGroups(p, QPalette::ToolTipBase, kGraniteDark);
    SetInGroups(p, QPalette::ToolTipText, kCream);
    // Greyed, not gone: a disabled control keeps its shape and says what it would do.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, kStoneDisabled);
    }
    p.setColor(QPalette::Disabled, QPalette::Highlight, kGraniteLight);
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, kStone);
    p.setColor(QPalette::Disabled, QPalette::Button, kGraniteDark);
    p.setColor(QPalette::Disabled, QPalette::Base, kGraniteDark);
    return p;
}

QString FramePalette::BoardStyleSheet() {
    return QStringLiteral("QToolTip { border: 1px solid %1; }\n"
                          "QStatusBar { border-top: 1px solid %2; }\n")
        .arg(kCream.name(), kGranite.name());
}

void FramePalette::Apply(bool desktopColours) {
    desktopColours_ = desktopColours;
    if (desktopColours) {
        QApplication::setStyle(QStyleFactory::create(desktopStyle_));
        QApplication::setPalette(desktopPalette_);
        app_.setStyleSheet(desktopStyleSheet_);
        return;
    }
    QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(kBoardStyle)));
    QApplication::setPalette(BoardPalette());
    app_.setStyleSheet(BoardStyleSheet());
}

} // namespace orvi
