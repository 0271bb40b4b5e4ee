#pragma once

#include "StereoBuffer.h"

#include <optional>

namespace orvi::audio {

// The music of a game that earned a place in the table: a bright, dancing piece in D major
// (24 bars at 135 beats a minute, about 43 seconds). Form A B A': the theme on marimba, a
// lifted middle part sung by the electric piano, the theme again with glass bells above it,
// and a last bar that runs down into the first.
class BrightTheme {
public:
    // The finished loop, or nothing when a part is mis-written.
    static std::optional<StereoBuffer> Render();
};

} // namespace orvi::audio
