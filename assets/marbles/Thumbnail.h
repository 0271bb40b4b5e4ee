#pragma once

#include "BitmapFile.h"

#include <cstdint>

namespace orvi::marbles {

// A marble as the game draws it at a row's size: stretched to the nearest source pixel and
// laid with its premultiplied alpha over what lies beneath.
class Thumbnail {
public:
    // The picture stretched to width x height over an opaque background colour 0xFFRRGGBB.
    static assets::BitmapFile Over(const assets::BitmapFile& picture, int width, int height,
                                   uint32_t background);
    // The source pixel column (or row) that destination column d of a stretch from source
    // to destination pixels takes.
    static int Nearest(int d, int source, int destination);
};

} // namespace orvi::marbles
