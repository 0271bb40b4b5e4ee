#pragma once

#include <QImage>

namespace orvi::boards::testing {

// The cell masks as the game loads them: decoded from the resources and, for a scale below 1,
// scaled to the picture size of that scale with the game's half-tone scaling.
class ResourceMasks {
public:
    // The mask of a board size at a view scale, as 32-bit RGB; null when it is missing.
    static QImage At(int boardSize, float viewScale);
    // The picture width the game uses at a view scale.
    static int PictureWidth(float viewScale);
    // The picture height the game uses at a view scale.
    static int PictureHeight(float viewScale);
};

} // namespace orvi::boards::testing
