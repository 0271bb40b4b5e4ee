#pragma once

#include <QRgb>

namespace orvi {

// Colours of the board that the window around it takes up as well.

// The status texts drawn on the board; the frame's accent.
inline constexpr QRgb kStatusTextColour = 0xFFFDFFD3;

} // namespace orvi
