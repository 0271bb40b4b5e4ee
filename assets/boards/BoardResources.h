#pragma once

#include <QString>

namespace orvi::boards {

// Where one of the board pictures, masks, the shadow or a toolbar strip lies among the program's
// resources, e.g. ":/res/JPEG/151" for type "JPEG" and number 151.
QString BoardResourcePath(const char* type, int number);

} // namespace orvi::boards
