#pragma once

#include "AssetCatalogue.h"
#include "BitmapFile.h"
#include "Camera.h"
#include "FilmResponse.h"
#include "MarbleLook.h"
#include "StudioLight.h"

namespace orvi::marbles {

class MarbleShader;

// The two renditions of one marble: as it lies on the board and as it looks under the pointer.
struct MarblePictures {
    assets::BitmapFile normal;
    assets::BitmapFile bright;
};

// Size of a marble picture and of the marble in it, and how finely each pixel is sampled.
struct PictureFormat {
    int side = assets::kMarbleSide;
    double radius = assets::kMarbleRadius; // of the marble, in pixels
    double rim = 2.0;                      // width over which the edge fades out, in pixels
    int samplesPerAxis = 4;                // each pixel averages this many squared samples
};

// Renders marbles into premultiplied 32-bit pictures: transparent outside, an opaque body and
// a soft rim, the two renditions from one trace.
class MarbleRenderer {
public:
    // A renderer for pictures of the given format, seen from the player's viewpoint.
    explicit MarbleRenderer(const PictureFormat& format);

    // Both renditions of a look; the rows are shared among the given number of threads.
    // hoverGain scales the exposure of the hovered rendition alone.
    MarblePictures Render(const MarbleLook& look, int threads, double hoverGain = 1.0) const;

private:
    void RenderRow(const MarbleShader& shader, const FilmResponse& bright, uint64_t seed, int row,
                   MarblePictures& out) const;
    double Coverage(double px, double py) const;

    PictureFormat format_;
    Camera camera_;
    StudioLight light_;
    FilmResponse normal_;
};

} // namespace orvi::marbles
