#pragma once

#include <QPalette>
#include <QString>

class QApplication;

namespace orvi {

// The colours of the window around the board: near-black and granite greys, with the cream of
// the board's status texts as the accent, so that menu bar, toolbar, status bar and dialogs sit
// with the board whatever the desktop's theme; or, when the player asks for them, the desktop's
// own colours and style, as they were when the program started.
class FramePalette {
public:
    // Takes note of the desktop's style and colours before any are changed.
    explicit FramePalette(QApplication& app);

    // The board's colours, in every group and role.
    static QPalette BoardPalette();
    // What the palette cannot say: the edges of tooltips and of the status bar.
    static QString BoardStyleSheet();

    // Gives the whole program the desktop's colours, or the board's; at once, without a restart.
    void Apply(bool desktopColours);
    // Whether the desktop's colours are in use.
    bool DesktopColours() const { return desktopColours_; }

private:
    QApplication& app_;
    QString desktopStyle_;
    QPalette desktopPalette_;
    QString desktopStyleSheet_;
    bool desktopColours_ = true;
};

} // namespace orvi
