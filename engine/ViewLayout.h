#pragma once

#include "CellPos.h"

#include <cstdint>

namespace orvi {

// A point in window or picture pixels.
struct PixelPoint {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Where the board picture lies in the view, and what the pointer is over.
struct ViewLayout {
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    float viewScale = 0;
    int32_t pictureWidth = 0;
    int32_t pictureHeight = 0;
    PixelPoint hoverPoint;
    CellPos hoverCell{-1, -1};

    // The board picture's top-left corner in the client area: it is centred.
    PixelPoint PictureOrigin() const {
        return {(clientWidth - pictureWidth) / 2, (clientHeight - pictureHeight) / 2};
    }
};

} // namespace orvi
