#pragma once

#include "BitmapFile.h"
#include "MarbleRenderer.h"

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

namespace orvi::marbles {

// Review pictures of the finished marbles on the theme's ground, at the sizes the board shows
// them, to be looked at by eye: all of them large and small, as dichromats see them, and hovered.
class ContactSheets {
public:
    // marbles holds both renditions of every look, in look order; ground is the colour of the
    // theme's tiles (0xFFRRGGBB).
    ContactSheets(const std::vector<MarblePictures>& marbles, uint32_t ground, std::string folder);

    // Writes every sheet into the folder; false when one could not be written.
    bool WriteAll() const;
    // Writes a sheet of the window icon at each of its sizes; false when it failed.
    bool WriteIcons(const std::vector<assets::BitmapFile>& icons) const;

    // The picture as a premultiplied Qt image.
    static QImage ToImage(const assets::BitmapFile& picture);

private:
    QImage Grid(int size, int columns, bool withBright) const;
    QImage SmallRows() const;
    QImage ColourBlind() const;
    QImage HoverPairs() const;
    bool Save(const QImage& image, const char* name) const;

    const std::vector<MarblePictures>& marbles_;
    uint32_t ground_;
    std::string folder_;
};

} // namespace orvi::marbles
