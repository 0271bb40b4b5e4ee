/*
 * Rewrites button events in place from a native event filter, so that Qt then reads them as
 * pressed in the top-level window. The filter is registered for exactly the object's lifetime.
 * Each event is matched by kind, then by the window place_ reports, and one that fails either test
 * passes unchanged. The result is false throughout, as true would make Qt drop the event.
 */
#include "XcbPressRedirect.h"

#include <QCoreApplication>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace orvi {

namespace {

constexpr uint8_t kSentMask = 0x80; // set in events another client sent
// One pixel in the input extension's 16.16 fixed-point coordinates: an offset of 10 pixels adds
// 655360.
constexpr int32_t kFixedOne = 1 << 16;

} // namespace

int XcbPressRedirect::InputOpcodeOf(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(connection, &xcb_input_id);
    return input != nullptr && input->present != 0 ? input->major_opcode : -1;
}

XcbPressRedirect::XcbPressRedirect(int inputOpcode, std::function<Place()> place)
    : place_(std::move(place)), inputOpcode_(inputOpcode) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

XcbPressRedirect::~XcbPressRedirect() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeNativeEventFilter(this);
    }
}

// The toolkit takes its pointer events from the input extension where the server has it, and
// the core protocol's elsewhere; both carry the window, the point in it and the child under it.
bool XcbPressRedirect::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") {
        return false;
    }
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // Without the mask a sent press, 0x84, would not match XCB_BUTTON_PRESS, 4.
    const uint8_t kind = event->response_type & ~kSentMask;
    if (kind == XCB_GE_GENERIC) {
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        // Event types are numbered per extension, so the opcode must match too; at -1 it equals no
        // extension.
        if (generic->extension != inputOpcode_ ||
            (generic->event_type != XCB_INPUT_BUTTON_PRESS &&
             generic->event_type != XCB_INPUT_BUTTON_RELEASE)) {
            return false;
        }
        auto* press = reinterpret_cast<xcb_input_button_press_event_t*>(event);
        const Place place = place_();
        if (place.window == 0 || place.topLevel == 0 || press->event != place.window) {
            return false;
        }
        // Window, child and point change together; the root coordinates hold for either window and
        // stay.
        press->event = place.topLevel;
        press->child = place.window;
        press->event_x += place.offset.x() * kFixedOne;
        press->event_y += place.offset.y() * kFixedOne;
    } else if (kind == XCB_BUTTON_PRESS || kind == XCB_BUTTON_RELEASE) {
        auto* press = reinterpret_cast<xcb_button_press_event_t*>(event);
        const Place place = place_();
        if (place.window == 0 || place.topLevel == 0 || press->event != place.window) {
            return false;
        }
        press->event = place.topLevel;
        press->child = place.window;
        // Core events carry whole pixels in 16 bits, so the offset is added unscaled.
        press->event_x = static_cast<int16_t>(press->event_x + place.offset.x());
        press->event_y = static_cast<int16_t>(press->event_y + place.offset.y());
    }
    return false;
}

} // namespace orvi
