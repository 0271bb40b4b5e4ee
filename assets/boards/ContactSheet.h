#pragma once

#include "BoardPainter.h"

#include <QImage>
#include <string>

namespace orvi::boards {

// Review pictures written beside the resources, for judging the pictures by eye.
class ContactSheet {
public:
    // A board with its mask outline and the gem squares over it (full and half size) and an
    // untouched close crop of its front left corner.
    static bool WriteBoard(const std::string& dir, int boardSize, const BoardPicture& board);
    // Both toolbar strips over a light and a dark toolbar face, at full size and enlarged.
    static bool WriteToolbar(const std::string& dir, const QImage& normal, const QImage& greyed);
    // The shadow over a tile-coloured ground, full size and squeezed as the rows use it.
    static bool WriteShadow(const std::string& dir, const QImage& shadow);
};

} // namespace orvi::boards
