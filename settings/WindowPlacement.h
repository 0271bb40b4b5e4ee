#pragma once

#include <QRect>

namespace orvi {

// Where the main window was left, as it was before any maximising: the top-left corner of its
// frame, decoration included, in desktop coordinates, and the size inside the decoration, which
// is what the program asks for; and whether it was maximised.
struct WindowPlacement {
    QRect area;
    bool maximised = false;

    bool operator==(const WindowPlacement&) const = default;
};

} // namespace orvi
