#pragma once

#include <QImage>

namespace orvi {

// The two ways the game scales its pictures to the window.

// Scales a picture the way the board and its cell mask are fitted to the window: every target
// pixel is the area-weighted mean of the source pixels it covers, rounded to nearest. Two-colour
// masks whose colours differ by one step per channel keep exactly their two colours. 32-bit
// pictures keep their format; others come back as Format_RGB32. Empty for a size below 1.
QImage AreaAverageScale(const QImage& src, int width, int height);

// Scales a picture by taking for every target pixel the source pixel under its centre, so
// colour and premultiplied alpha are carried over untouched. 32-bit pictures keep their format;
// others come back as Format_ARGB32_Premultiplied. Empty for a size below 1.
QImage NearestScale(const QImage& src, int width, int height);

} // namespace orvi
