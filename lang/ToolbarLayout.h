#pragma once

#include <vector>

namespace orvi::lang {

// The main window's toolbar: which command each picture button sends, left to right (or top to
// bottom), and the buttons' side in pixels.
struct ToolbarLayout {
    int buttonSize = 0;
    std::vector<int> commands;
};

} // namespace orvi::lang
