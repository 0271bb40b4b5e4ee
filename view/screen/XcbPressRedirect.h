#pragma once

#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <cstdint>
#include <functional>

struct xcb_connection_t;

namespace orvi {

// Hands the presses and releases of the pointer's buttons in the view's own native window to
// the top-level window around it, before the toolkit sees them. The toolkit asks the window
// manager to activate the top-level window whenever one of its windows is pressed that is not
// the one with the focus, and a native window inside the top-level never has it: on every click
// a wait for the server's time, a request to the window manager and the focus events that
// follow. Pressed in the top-level window, the toolkit hands the press on to the view as to any
// widget inside it. The pointer's movements stay with the view's window.
class XcbPressRedirect final : public QAbstractNativeEventFilter {
public:
    // Where the view's window lies: its id, its top-level window's id and its top left in that
    // window, in device pixels; 0 for a window not yet made.
    struct Place {
        uint32_t window = 0;
        uint32_t topLevel = 0;
        QPoint offset;
    };

    // The input extension's number on `connection`, or -1 when the server has none.
    static int InputOpcodeOf(xcb_connection_t* connection);

    // Filters the toolkit's events, those of the input extension numbered `inputOpcode` among
    // them; `place` is asked at every press.
    XcbPressRedirect(int inputOpcode, std::function<Place()> place);
    ~XcbPressRedirect() override;
    XcbPressRedirect(const XcbPressRedirect&) = delete;
    XcbPressRedirect& operator=(const XcbPressRedirect&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    std::function<Place()> place_;
    int inputOpcode_ = -1;
};

} // namespace orvi
