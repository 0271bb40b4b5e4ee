#pragma once

#include "Screen.h"

class QPainter;

namespace orvi {

// The frames through the toolkit's painting: a change is painted into the window at once, from
// the frame buffer, and the toolkit takes it to the window system its own way.
class ToolkitScreen final : public Screen {
public:
    explicit ToolkitScreen(QWidget& window) : window_(window) {}

    void ShowChange(const QImage& frame, QPoint origin, const QRegion& changed) override;
    void ShowWhole(const Window& window) override;
    QPaintEngine* PaintEngine() const override;
    std::string_view Way() const override { return "through the toolkit"; }

    // Fills the bands of the client area that the board picture leaves, black.
    static void EraseMargins(QPainter& painter, QSize client, QSize picture);

private:
    QWidget& window_;
};

} // namespace orvi
