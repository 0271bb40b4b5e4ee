#pragma once

#include "Screen.h"
#include "ToolkitScreen.h"

struct xcb_connection_t;

namespace orvi {

class XcbPresenter;
class XcbPressRedirect;

// The frames straight to the X server (see XcbPresenter), into the window's own native window,
// past the toolkit's painting. A window the server cannot be handed the frames' pixels for as
// they are goes back to the toolkit's painting for good.
class XcbScreen final : public Screen {
public:
    // The screen for `window`, which it sets up to paint on its own, or null when the program
    // does not run on an X server that takes the frames as they lie in memory.
    static std::unique_ptr<Screen> For(QWidget& window);
    ~XcbScreen() override;

    QImage NewFrame(QSize size) override;
    void BeforeDrawing() override;
    void ShowChange(const QImage& frame, QPoint origin, const QRegion& changed) override;
    void ShowWhole(const Window& window) override;
    QPaintEngine* PaintEngine() const override;
    void Wait() override;
    std::string_view Way() const override;

private:
    XcbScreen(QWidget& window, std::unique_ptr<XcbPresenter> presenter, xcb_connection_t* toolkit);
    uint32_t WindowId() const;
    bool WindowTakesFrames();

    QWidget& window_;
    // Kept after a refusal too: the frame buffer handed out may lie in its memory.
    std::unique_ptr<XcbPresenter> presenter_;
    ToolkitScreen toolkit_;
    std::unique_ptr<XcbPressRedirect> presses_;
    bool refused_ = false;
};

} // namespace orvi
