/*
 * Builds a modal chooser of fixed size from a small table in dialog units, scaled to pixels by the
 * dialog's own font. Each click stores its language before done() ends the modal loop, so the
 * caller can read the choice back once exec() returns.
 */
#include "CLanguageDlg.h"

#include "GameSettings.h"

#include <QFontMetrics>
#include <QPushButton>
#include <array>

namespace orvi {

namespace {

// The template's layout in dialog units: a quarter of the font's mean character width
// across, an eighth of its height down.
struct DialogUnits {
    int x;
    int y;
    int Across(int units) const { return units * x / 4; }
    int Down(int units) const { return units * y / 8; }
};

struct ChooserButton {
    Language language;
    const char* text;
    int left;
    int top;
};

constexpr int kWidth = 91;
constexpr int kHeight = 62;
constexpr int kButtonWidth = 78;
constexpr int kButtonHeight = 14;
constexpr std::array<ChooserButton, 3> kButtons = {{
    {Language::English, "&English", 6, 6},
    {Language::German, "Deutsch", 6, 24},
    {Language::Russian, "Russian", 5, 42},
}};

} // namespace

CLanguageDlg::CLanguageDlg(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Orvi 3D"));
    setModal(true);
    const QFontMetrics metrics(font());
    // With a mean width of 6 and a height of 16, the dialog is 91 * 6 / 4 = 136 by 62 * 16 / 8 =
    // 124 pixels. The floor of 1 keeps widths from collapsing to zero.
    const DialogUnits units{std::max(1, metrics.averageCharWidth()), metrics.height()};
    setFixedSize(units.Across(kWidth), units.Down(kHeight));
    for (const ChooserButton& b : kButtons) {
        auto* button = new QPushButton(QString::fromUtf8(b.text), this);
        const int index = static_cast<int>(b.language);
        button->setObjectName(QString::number(kFirstButton + index));
        button->setGeometry(units.Across(b.left), units.Down(b.top), units.Across(kButtonWidth),
                            units.Down(kButtonHeight));
        // An auto-default button would become the default on taking focus; this way the default
        // stays on English.
        button->setAutoDefault(false);
        button->setDefault(b.language == Language::English);
        connect(button, &QPushButton::clicked, this, [this, language = b.language] {
            WriteLanguage(language);
            done(1);
        });
    }
}

} // namespace orvi
