#pragma once

#include <QImage>

namespace orvi {

// How a picture is stored among the program's resources.
enum class PictureType { Bitmap, Jpeg, Gif };

// Decodes picture `number` of the program's resources and scales it to width x height: boards
// and masks by averaging, bitmaps pixel for pixel so that premultiplied alpha survives. 32-bit
// bitmaps come back as premultiplied ARGB, everything else as opaque RGB. A picture that cannot
// be had comes back as a black picture of the asked size (empty for a size of 0).
QImage LoadPicture(int number, PictureType type, int width, int height);

// The two halves of LoadPicture, for callers that scale one decoded picture to many sizes.
// DecodePicture gives a null image when the picture cannot be had.
QImage DecodePicture(int number, PictureType type);
QImage FitPicture(const QImage& decoded, PictureType type, int width, int height);

// The undecoded bytes of a resource, or empty when there is none.
QByteArray ResourceBytes(int number, PictureType type);

} // namespace orvi
