/*
 * Turns numbered pictures among the program's resources into images of a wanted size. The bytes
 * are fetched first, then decoded by the program's own bitmap reader or by Qt's JPEG and GIF
 * readers, and scaled last. Failures travel as empty bytes or null images until FitPicture puts a
 * black picture in their place.
 */
#include "PictureLoader.h"

#include "AssetCatalogue.h"
#include "BitmapFile.h"
#include "PictureScale.h"
#include "ResourceStream.h"

#include <QDir>
#include <QImageReader>
#include <QResource>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace orvi {

namespace {

const char* TypeName(PictureType type) {
    switch (type) {
    case PictureType::Jpeg:
        return assets::kJpegType;
    case PictureType::Gif:
        return assets::kGifType;
    case PictureType::Bitmap:
        break;
    }
    return assets::kBitmapType;
}

QString ResourcePath(int number, PictureType type) {
    return QString::fromStdString(assets::ResourcePath(TypeName(type), number));
}

QImage Blank(int width, int height) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    QImage blank(width, height, QImage::Format_RGB32);
    blank.fill(Qt::black);
    return blank;
}

QImage DecodeBitmap(const QByteArray& bytes) {
    assets::BitmapFile file;
    if (!file.Decode(reinterpret_cast<const uint8_t*>(bytes.constData()),
                     static_cast<size_t>(bytes.size()))) {
        return {};
    }
    // Our 32-bit bitmaps hold premultiplied colour already; 24-bit ones are opaque.
    const QImage::Format format =
        file.bitsPerPixel == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    QImage image(file.width, file.height, format);
    for (int y = 0; y < file.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        // Source rows follow each other without gaps, so at a width of 10 row 3 starts at pixel
        // 30. Going through scanLine leaves the image free to have its own row stride.
        std::copy_n(file.pixels.data() + static_cast<size_t>(y) * file.width, file.width, row);
    }
    return image;
}

// When the decoder cannot read from memory it gets a file: a private, exclusively created one
// that nobody else can have planted or can read, removed again once decoded.
QImage DecodeThroughFile(const QByteArray& bytes, int number, PictureType type) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    QTemporaryFile file(folder + QStringLiteral("/orvi-%1-XXXXXX.%2")
                                     .arg(number)
                                     .arg(QString::fromLatin1(TypeName(type)).toLower()));
    // The flush matters because the reader opens the file again by name and would miss bytes still
    // in this object's buffer.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        return {};
    }
    // Declared after the temporary file, so it is destroyed first and has let go of the file
    // before that is removed.
    QImageReader reader(file.fileName());
    return reader.read();
}

QImage DecodeStream(const QByteArray& bytes, int number, PictureType type) {
    CResourceStream stream(bytes.isEmpty() ? nullptr : bytes.constData(), bytes.size());
    QImageReader reader(&stream, type == PictureType::Jpeg ? "jpeg" : "gif");
    QImage image = reader.read();
    // Empty bytes mean there is nothing to decode, so no file is written for them.
    if (image.isNull() && !bytes.isEmpty()) {
        image = DecodeThroughFile(bytes, number, type);
    }
    return image;
}

} // namespace

QByteArray ResourceBytes(int number, PictureType type) {
    QResource resource(ResourcePath(number, type));
    if (!resource.isValid()) {
        return {};
    }
    return resource.uncompressedData();
}

QImage DecodePicture(int number, PictureType type) {
    const QByteArray bytes = ResourceBytes(number, type);
    if (type == PictureType::Bitmap) {
        return DecodeBitmap(bytes);
    }
    const QImage decoded = DecodeStream(bytes, number, type);
    // Only a decoded picture is converted; a null one goes on as it is for FitPicture to replace.
    return decoded.isNull() ? decoded : decoded.convertToFormat(QImage::Format_RGB32);
}

QImage FitPicture(const QImage& decoded, PictureType type, int width, int height) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    // A missing or undecodable picture still gets the size asked for, so a caller with a positive
    // width and height receives black instead of a null image.
    if (decoded.isNull()) {
        return Blank(width, height);
    }
    if (type == PictureType::Bitmap) {
        return NearestScale(decoded, width, height);
    }
    return AreaAverageScale(decoded, width, height);
}

QImage LoadPicture(int number, PictureType type, int width, int height) {
    // FitPicture makes the same test, but testing here first saves reading and decoding a picture
    // that could not be shown.
    if (width <= 0 || height <= 0) {
        return {};
    }
    return FitPicture(DecodePicture(number, type), type, width, height);
}

} // namespace orvi
