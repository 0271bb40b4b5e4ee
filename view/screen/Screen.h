#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <memory>
#include <string_view>

class QPaintEngine;
class QWidget;

namespace orvi {

// The way the view's frames reach its window. The toolkit's painting works everywhere; on an X
// server the frames can go to the window straight from memory the server reads too, which
// spares a copy of every frame and a wait for the server on every change; a Wayland compositor
// can be handed buffers of the game's own, brought up to date with only what changed.
class Screen {
public:
    // The whole window as it is shown anew: the frame (null when there is none to show) in the
    // rectangle `picture` of a client area of `client`, black around it. `board` is the size of
    // the board picture the margins are left around, empty before there is one. All in device
    // pixels.
    struct Window {
        const QImage* frame = nullptr;
        QRect picture;
        QSize client;
        QSize board;
    };

    // The screen for `window`, with the window set up for it: the X server's own way when the
    // program runs on one that takes the frames' pixels as they lie in memory, the compositor's
    // own buffers when it is a Wayland client, the toolkit's everywhere else (and for a window
    // either way refuses).
    static std::unique_ptr<Screen> For(QWidget& window);

    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    virtual ~Screen() = default;

    // A frame buffer of `size` that this screen reads best from.
    virtual QImage NewFrame(QSize size) { return QImage(size, QImage::Format_RGB32); }
    // Waits, when need be, until the screen has read what it was handed of the frame buffer, so
    // that the frame may be drawn into again.
    virtual void BeforeDrawing() {}
    // Shows `changed` of `frame` (in the frame's pixels), whose top left lies at `origin` of the
    // window (in device pixels).
    virtual void ShowChange(const QImage& frame, QPoint origin, const QRegion& changed) = 0;
    // Shows the whole window anew, as the window system asks when it has lost what it showed.
    // Called while the window handles its paint event.
    virtual void ShowWhole(const Window& window) = 0;
    // The paint engine the window paints with: none when the screen fills it itself.
    virtual QPaintEngine* PaintEngine() const = 0;
    // Waits until the window shows what the screen was handed.
    virtual void Wait() {}
    // How the frames reach the window, in a few words, for figures and tests.
    virtual std::string_view Way() const = 0;
};

} // namespace orvi
