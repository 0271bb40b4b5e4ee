#pragma once

#include "AssetCatalogue.h"

#include <QImage>
#include <QString>

namespace orvi::test {

// Where a board picture, mask, the shadow or a toolbar strip lies among the program's resources.
inline QString ResourceFile(const char* type, int number) {
    return QString::fromStdString(assets::ResourcePath(type, number));
}

// The cell masks as the game loads them: decoded from the resources and, for a scale below 1,
// scaled to the picture size of that scale with the game's area-average scaling.
class ResourceMasks {
public:
    // The mask of a board size at a view scale, as 32-bit RGB; null when it is missing.
    static QImage At(int boardSize, float viewScale);
    // The picture width the game uses at a view scale.
    static int PictureWidth(float viewScale);
    // The picture height the game uses at a view scale.
    static int PictureHeight(float viewScale);
};

} // namespace orvi::test
