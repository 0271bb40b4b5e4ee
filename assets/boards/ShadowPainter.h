#pragma once

#include "BitmapFile.h"

namespace orvi::boards {

// The shadow every gem casts, drawn squeezed into the gem's square moved to the left: a dark core
// right under the point where the marble touches the stone, and the soft shadow it casts, fading
// out towards the player and to the left, away from the light at the upper right.
class ShadowPainter {
public:
    // The 224 x 180 picture, 32-bit premultiplied (colour 0, alpha up to about 250).
    static assets::BitmapFile Paint();
};

} // namespace orvi::boards
