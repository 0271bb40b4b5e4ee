#pragma once

#include "BitmapFile.h"

#include <cstdint>

namespace orvi::marbles {

// A patch of grey speckled stone to judge the marbles on, close to the board they lie on.
class GraniteSwatch {
public:
    // An opaque stone picture of the given size; each seed gives another slab.
    static assets::BitmapFile Make(int width, int height, uint64_t seed);
};

} // namespace orvi::marbles
