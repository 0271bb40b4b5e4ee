/*
 * Picks the window's screen by trying X, then Wayland; a null result passes the choice on, ending
 * with the toolkit's.
 */
#include "Screen.h"

#include "ToolkitScreen.h"
#include "WaylandScreen.h"
#include "XcbScreen.h"

namespace orvi {

std::unique_ptr<Screen> Screen::For(QWidget& window) {
    if (std::unique_ptr<Screen> x = XcbScreen::For(window)) {
        return x;
    }
    if (std::unique_ptr<Screen> wayland = WaylandScreen::For(window)) {
        return wayland;
    }
    return std::make_unique<ToolkitScreen>(window);
}

} // namespace orvi
