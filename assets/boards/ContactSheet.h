#pragma once

#include "BitmapFile.h"
#include "BoardPainter.h"

#include <QImage>
#include <string>

namespace orvi::boards {

// Review pictures written beside the resources, for judging the pictures by eye.
class ContactSheet {
public:
    // A board with its mask outline and the gem squares over it (full and half size), an
    // untouched close crop of its front left corner, and the board with a stand-in marble and its
    // shadow resting on every tile (full and half size).
    static bool WriteBoard(const std::string& dir, int boardSize, const BoardPicture& board);
    // Both toolbar strips over a light and a dark toolbar face, at full size and enlarged.
    static bool WriteToolbar(const std::string& dir, const QImage& normal, const QImage& greyed);
    // The shadow over a tile-coloured ground, full size, squeezed as the rows use it, and under
    // a stand-in marble as a resting gem shows it.
    static bool WriteShadow(const std::string& dir, const QImage& shadow);
    // A picture of the game's bitmap format as a premultiplied Qt image.
    static QImage ToImage(const assets::BitmapFile& bmp);
};

} // namespace orvi::boards
