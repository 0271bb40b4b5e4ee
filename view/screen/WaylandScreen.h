#pragma once

#include "Screen.h"
#include "ToolkitScreen.h"

namespace orvi {

class WaylandPresenter;

// The frames to a Wayland compositor in buffers of the game's own (see WaylandPresenter),
// through the surface of the view's own native window, past the toolkit's painting. A window
// the presenter cannot fill goes back to the toolkit's painting for good.
class WaylandScreen final : public Screen {
public:
    // The screen for `window`, which it sets up to paint on its own, or null when the program is
    // not a Wayland client whose compositor shares memory with it.
    static std::unique_ptr<Screen> For(QWidget& window);
    ~WaylandScreen() override;

    void ShowChange(const QImage& frame, QPoint origin, const QRegion& changed) override;
    void ShowWhole(const Window& window) override;
    QPaintEngine* PaintEngine() const override;
    void Wait() override;
    std::string_view Way() const override;

    // The window's pixels as last handed to the compositor, for tests.
    QImage LastShown() const;

private:
    WaylandScreen(QWidget& window, std::unique_ptr<WaylandPresenter> presenter);
    bool WindowTakesFrames(QSize client);
    void Refuse();

    QWidget& window_;
    std::unique_ptr<WaylandPresenter> presenter_;
    ToolkitScreen toolkit_;
    bool refused_ = false;
};

} // namespace orvi
