// The presses in the view's own window, handed to the top-level window before the toolkit sees
// them: which events are rewritten and how. The suite's run (ToolkitScreenTest) makes the
// application the filter is installed in.
#include "XcbPressRedirect.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

using namespace orvi;

namespace {

constexpr int kInputOpcode = 131;
constexpr uint32_t kView = 0x400009;
constexpr uint32_t kTop = 0x400006;
constexpr uint32_t kOther = 0x500001;
const QPoint kOffset(80, 19);

XcbPressRedirect::Place ViewPlace() {
    return {kView, kTop, kOffset};
}

// What the toolkit would read of a pointer event: its window, its child and its point.
struct Seen {
    uint32_t window;
    uint32_t child;
    int x;
    int y;
};

// An event of the input extension, of `type`, in `window` at (x, y).
Seen PassInputEvent(XcbPressRedirect& filter, int extension, uint16_t type, uint32_t window, int x,
                    int y) {
    xcb_input_button_press_event_t e{};
    e.response_type = XCB_GE_GENERIC;
    e.extension = static_cast<uint8_t>(extension);
    e.event_type = type;
    e.event = window;
    e.event_x = x << 16;
    e.event_y = y << 16;
    EXPECT_FALSE(filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), &e, nullptr))
        << "the toolkit still handles the event";
    return {e.event, e.child, e.event_x >> 16, e.event_y >> 16};
}

// An event of the core protocol, of `type`, in `window` at (x, y).
Seen PassCoreEvent(XcbPressRedirect& filter, uint8_t type, uint32_t window, int x, int y) {
    xcb_button_press_event_t e{};
    e.response_type = type;
    e.event = window;
    e.event_x = static_cast<int16_t>(x);
    e.event_y = static_cast<int16_t>(y);
    EXPECT_FALSE(filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), &e, nullptr));
    return {e.event, e.child, e.event_x, e.event_y};
}

} // namespace

TEST(XcbPressRedirect, HandsTheViewsPressesToTheTopLevelWindowAlone) {
    XcbPressRedirect filter(kInputOpcode, ViewPlace);
    struct Case {
        const char* what;
        bool core;
        int extension;
        uint16_t type;
        uint32_t window;
        bool handed;
    };
    const Case cases[] = {
        {"a press in the view", false, kInputOpcode, XCB_INPUT_BUTTON_PRESS, kView, true},
        {"a release in the view", false, kInputOpcode, XCB_INPUT_BUTTON_RELEASE, kView, true},
        {"a movement in the view", false, kInputOpcode, XCB_INPUT_MOTION, kView, false},
        {"an entry into the view", false, kInputOpcode, XCB_INPUT_ENTER, kView, false},
        {"a press in another window", false, kInputOpcode, XCB_INPUT_BUTTON_PRESS, kOther, false},
        {"another extension's event", false, kInputOpcode + 1, XCB_INPUT_BUTTON_PRESS, kView,
         false},
        {"a core press in the view", true, 0, XCB_BUTTON_PRESS, kView, true},
        {"a core release in the view", true, 0, XCB_BUTTON_RELEASE, kView, true},
        {"a core movement in the view", true, 0, XCB_MOTION_NOTIFY, kView, false},
        {"a core press in another window", true, 0, XCB_BUTTON_PRESS, kOther, false},
    };
    for (const Case& c : cases) {
        const Seen seen = c.core
                              ? PassCoreEvent(filter, static_cast<uint8_t>(c.type), c.window, 7, 9)
                              : PassInputEvent(filter, c.extension, c.type, c.window, 7, 9);
        if (c.handed) {
            EXPECT_EQ(seen.window, kTop) << c.what;
            EXPECT_EQ(seen.child, kView) << c.what;
            EXPECT_EQ(seen.x, 7 + kOffset.x()) << c.what;
            EXPECT_EQ(seen.y, 9 + kOffset.y()) << c.what;
        } else {
            EXPECT_EQ(seen.window, c.window) << c.what;
            EXPECT_EQ(seen.child, 0u) << c.what;
            EXPECT_EQ(seen.x, 7) << c.what;
            EXPECT_EQ(seen.y, 9) << c.what;
        }
    }
}

// Before the windows are made there is nowhere to hand a press to.
TEST(XcbPressRedirect, LeavesEverythingAloneBeforeTheWindowsAreMade) {
    XcbPressRedirect filter(kInputOpcode, [] { return XcbPressRedirect::Place{}; });
    const Seen seen = PassInputEvent(filter, kInputOpcode, XCB_INPUT_BUTTON_PRESS, kView, 7, 9);
    EXPECT_EQ(seen.window, kView);
    EXPECT_EQ(seen.x, 7);
}

TEST(XcbPressRedirect, LooksAtTheToolkitsEventsAlone) {
    XcbPressRedirect filter(kInputOpcode, ViewPlace);
    xcb_button_press_event_t e{};
    e.response_type = XCB_BUTTON_PRESS;
    e.event = kView;
    EXPECT_FALSE(filter.nativeEventFilter(QByteArrayLiteral("windows_generic_MSG"), &e, nullptr));
    EXPECT_EQ(e.event, kView);
}
