/*
 * Turns an array of palette indices into a one-image GIF through giflib. WriteTwoColour checks the
 * index count, opens the file, builds the two-entry colour map and then sends the screen
 * descriptor, the image descriptor and the pixel rows, in the order giflib's encoder needs. Two
 * small owner classes release the file handle and the colour map on early returns, and success is
 * reported only after the closing call has succeeded.
 */
#include "GifWriter.h"

#include <gif_lib.h>

namespace orvi::boards {

namespace {

constexpr int kColourBits = 1;

// Closes the file on every way out.
class GifFile {
public:
    explicit GifFile(const std::string& path) {
        int error = 0;
        file_ = EGifOpenFileName(path.c_str(), false, &error);
    }
    ~GifFile() {
        if (file_ != nullptr) {
            int error = 0;
            EGifCloseFile(file_, &error);
        }
    }
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;

    GifFileType* Get() const { return file_; }
    // Finishes the file; false when the last bytes could not be written.
    bool Close() {
        int error = 0;
        const bool ok = EGifCloseFile(file_, &error) == GIF_OK;
        // Cleared whatever the result, so that the destructor does not close the same handle
        // again.
        file_ = nullptr;
        return ok;
    }

private:
    GifFileType* file_ = nullptr;
};

// Owns a giflib colour map.
class ColourMap {
public:
    explicit ColourMap(const GifWriter::Palette& palette) {
        GifColorType colours[2];
        for (size_t i = 0; i < palette.size(); ++i) {
            // The cast keeps the low 8 bits, so 0x336699 gives 0x33, 0x66 and 0x99.
            colours[i].Red = static_cast<GifByteType>(palette[i] >> 16);
            colours[i].Green = static_cast<GifByteType>(palette[i] >> 8);
            colours[i].Blue = static_cast<GifByteType>(palette[i]);
        }
        map_ = GifMakeMapObject(2, colours);
    }
    ~ColourMap() { GifFreeMapObject(map_); }
    ColourMap(const ColourMap&) = delete;
    ColourMap& operator=(const ColourMap&) = delete;

    ColorMapObject* Get() const { return map_; }

private:
    ColorMapObject* map_ = nullptr;
};

} // namespace

bool GifWriter::WriteTwoColour(const std::string& path, int width, int height,
                               const std::vector<uint8_t>& indices, const Palette& palette) {
    // Checked before the file is opened, so a wrong count leaves a file already at the path
    // untouched.
    if (indices.size() != static_cast<size_t>(width) * height) {
        return false;
    }
    GifFile gif(path);
    ColourMap map(palette);
    if (gif.Get() == nullptr || map.Get() == nullptr) {
        return false;
    }
    if (EGifPutScreenDesc(gif.Get(), width, height, kColourBits, 0, map.Get()) != GIF_OK ||
        EGifPutImageDesc(gif.Get(), 0, 0, width, height, false, nullptr) != GIF_OK) {
        return false;
    }
    std::vector<GifPixelType> line(width);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = indices.data() + static_cast<size_t>(y) * width;
        // EGifPutLine takes a mutable buffer, so each row is copied out of the const input.
        line.assign(row, row + width);
        if (EGifPutLine(gif.Get(), line.data(), width) != GIF_OK) {
            return false;
        }
    }
    return gif.Close();
}

} // namespace orvi::boards
