#pragma once

#include "CellPos.h"

#include <algorithm>
#include <cstdint>

namespace orvi {

// A point in window or picture pixels.
struct PixelPoint {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Where the board picture lies in the view, and what the pointer or the keyboard cursor is over.
struct ViewLayout {
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    float viewScale = 0;
    int32_t pictureWidth = 0;
    int32_t pictureHeight = 0;
    PixelPoint hoverPoint;
    // The cell under the pointer when no gem is hovered: where a click sends the selected gem.
    CellPos hoverCell{-1, -1};
    // The cell whose tile is brightened: the one under hoverPoint, gem or not.
    CellPos litCell{-1, -1};
    // The keyboard cursor's cell, (-1, -1) while it is hidden.
    CellPos cursorCell{-1, -1};

    // Takes a new client size: the scale that fits the 1920 x 1600 design into it, and the
    // picture's size at that scale.
    void SetClientSize(int32_t width, int32_t height) {
        clientWidth = width;
        clientHeight = height;
        viewScale = static_cast<float>(std::min(width / 1920.0, height / 1600.0));
        pictureWidth = static_cast<int32_t>(1920 * viewScale);
        pictureHeight = static_cast<int32_t>(1600 * viewScale);
    }

    // The board picture's top-left corner in the client area: it is centred.
    PixelPoint PictureOrigin() const {
        return {(clientWidth - pictureWidth) / 2, (clientHeight - pictureHeight) / 2};
    }
};

} // namespace orvi
