#pragma once

#include "BitmapFile.h"

namespace orvi::boards {

// The shadow every gem casts: a soft black ellipse, darkest in its core.
class ShadowPainter {
public:
    // The 224 x 180 picture, 32-bit premultiplied (colour 0, alpha up to about 200).
    static assets::BitmapFile Paint();
};

} // namespace orvi::boards
