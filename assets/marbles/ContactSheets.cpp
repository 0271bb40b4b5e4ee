/*
 * Lays finished marbles and icons out on tiled stone and saves the sheets as PNG files. Each
 * layout method first sizes a background with Stone, which tiles a recoloured granite slab, and
 * then places pictures through Lay, which scales them to the given rectangle. ColourBlind goes a
 * step further and runs a finished row through the ColourVision functions pixel by pixel. WriteAll
 * and WriteIcons create the folder before saving, since Save itself does not.
 */
#include "ContactSheets.h"

#include "AssetCatalogue.h"
#include "ColourVision.h"
#include "GraniteSwatch.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace orvi::marbles {

namespace {

constexpr int kGap = 12;
constexpr int kSmall = 82;    // far row of the largest board
constexpr int kPreview = 150; // next-marbles preview
constexpr int kLargest = 337; // near row of the smallest board
constexpr double kBounce = 1.1;
// A fixed seed, so every sheet asks for the same grain and differences come from the marbles or
// the ground.
constexpr uint64_t kStoneSeed = 7;

constexpr int kSlab = 512;

// The granite slab recoloured so that its mean becomes the theme's ground: the grain of stone
// is enough to judge the marbles on, the colour is what matters.
QImage Slab(uint32_t ground) {
    assets::BitmapFile swatch = GraniteSwatch::Make(kSlab, kSlab, kStoneSeed);
    const uint32_t granite = assets::kThemeGround[0];
    for (uint32_t& p : swatch.pixels) {
        uint32_t out = 0xFF000000;
        for (int shift = 0; shift <= 16; shift += 8) {
            // Each channel is scaled by ground over granite. Where the ground is half as bright,
            // the gain is 0.5 and a grain of 200 becomes 100; where the two are equal, the grain
            // is unchanged.
            const double gain = static_cast<double>((ground >> shift) & 0xFF) /
                                static_cast<double>((granite >> shift) & 0xFF);
            const double v = ((p >> shift) & 0xFF) * gain;
            // Bright grains can pass 255 when the gain is above 1 and would then run into the next
            // channel. The bounds are long because lround returns long and clamp needs one type.
            out |= static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)) << shift;
        }
        p = out;
    }
    return ContactSheets::ToImage(swatch);
}

QImage Stone(int width, int height, uint32_t ground) {
    // One slab, laid mirrored so that its edges meet without a seam.
    const QImage slab = Slab(ground);
    // Indexed by row parity, then column parity: odd columns are flipped left to right and odd
    // rows top to bottom, so touching edges are always the same edge of the slab.
    const QImage flipped[2][2] = {
        {slab, slab.mirrored(true, false)},
        {slab.mirrored(false, true), slab.mirrored(true, true)},
    };
    QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&out);
    // Slabs that run past the right or bottom edge are clipped, so the whole image is covered.
    // That matters because a new QImage starts with undefined pixels.
    for (int y = 0; y < height; y += kSlab) {
        for (int x = 0; x < width; x += kSlab) {
            painter.drawImage(x, y, flipped[(y / kSlab) & 1][(x / kSlab) & 1]);
        }
    }
    return out;
}

// Draws as the game does: nearest source pixel, premultiplied source-over.
void Lay(QPainter& painter, const assets::BitmapFile& picture, const QRect& where) {
    painter.drawImage(where, ContactSheets::ToImage(picture));
}

QImage Mapped(const QImage& image, uint32_t (*map)(uint32_t)) {
    // The mapping functions expect plain colour values, so premultiplied pixels are converted
    // first. The result is a separate image and the source stays as it was.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            row[x] = map(row[x]);
        }
    }
    return out;
}

} // namespace

// Only a reference to the marbles is kept, so the vector must outlive this object.
ContactSheets::ContactSheets(const std::vector<MarblePictures>& marbles, uint32_t ground,
                             std::string folder)
    : marbles_(marbles), ground_(ground), folder_(std::move(folder)) {}

// Copies the pixels, so the image does not depend on the picture afterwards. The 0xAARRGGBB words
// already match Qt's premultiplied format, and 24-bit pictures fit too because their alpha is
// 0xFF.
QImage ContactSheets::ToImage(const assets::BitmapFile& picture) {
    QImage image(picture.width, picture.height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(image.scanLine(y), &picture.pixels[static_cast<size_t>(y) * picture.width],
                    static_cast<size_t>(picture.width) * sizeof(uint32_t));
    }
    return image;
}

QImage ContactSheets::Grid(int size, int columns, bool withBright) const {
    const int looks = static_cast<int>(marbles_.size());
    // Rounds up so that a partly filled last row counts: 7 looks in 4 columns give (7 + 3) / 4 = 2
    // rows.
    const int rowsPerSet = (looks + columns - 1) / columns;
    const int rows = withBright ? 2 * rowsPerSet : rowsPerSet;
    const int cell = size + kGap;
    QImage sheet = Stone(columns * cell + kGap, rows * cell + kGap, ground_);
    QPainter painter(&sheet);
    for (int i = 0; i < looks; ++i) {
        const int x = kGap + (i % columns) * cell;
        const int y = kGap + (i / columns) * cell;
        Lay(painter, marbles_[i].normal, QRect(x, y, size, size));
        if (withBright) {
            // The bright set repeats the same layout below the whole normal set, so a look keeps
            // its column.
            Lay(painter, marbles_[i].bright, QRect(x, y + rowsPerSet * cell, size, size));
        }
    }
    return sheet;
}

QImage ContactSheets::SmallRows() const {
    // Normal, hovered, and bouncing (stretched upwards from the bottom edge).
    const int looks = static_cast<int>(marbles_.size());
    const int cell = kSmall + kGap;
    // 82 * 1.1 is cut to 90, so the sheet is 8 pixels taller than three plain rows to hold the
    // stretched marbles.
    const int tall = static_cast<int>(kSmall * kBounce);
    QImage sheet = Stone(looks * cell + kGap, 3 * cell + (tall - kSmall) + kGap, ground_);
    QPainter painter(&sheet);
    for (int i = 0; i < looks; ++i) {
        const int x = kGap + i * cell;
        Lay(painter, marbles_[i].normal, QRect(x, kGap, kSmall, kSmall));
        Lay(painter, marbles_[i].bright, QRect(x, kGap + cell, kSmall, kSmall));
        Lay(painter, marbles_[i].normal, QRect(x, kGap + 2 * cell, kSmall, tall));
    }
    return sheet;
}

QImage ContactSheets::ColourBlind() const {
    // The same row as seen, as each kind of dichromat sees it, and in grey.
    const int looks = static_cast<int>(marbles_.size());
    const int cell = kSmall + kGap;
    QImage row = Stone(looks * cell + kGap, cell + kGap, ground_);
    {
        // The inner scope ends this painter before the row is read back below.
        QPainter painter(&row);
        for (int i = 0; i < looks; ++i) {
            Lay(painter, marbles_[i].normal, QRect(kGap + i * cell, kGap, kSmall, kSmall));
        }
    }
    const auto& eyes = ColourVision::Eyes();
    // One strip for each eye and a last one for grey: five strips of 106 pixels, with grey
    // starting at 424.
    const int rows = static_cast<int>(eyes.size()) + 1;
    QImage sheet(row.width(), rows * row.height(), QImage::Format_ARGB32);
    QPainter painter(&sheet);
    for (size_t i = 0; i < eyes.size(); ++i) {
        painter.drawImage(0, static_cast<int>(i) * row.height(), Mapped(row, eyes[i].seen));
    }
    painter.drawImage(0, (rows - 1) * row.height(), Mapped(row, &ColourVision::Grey));
    return sheet;
}

QImage ContactSheets::HoverPairs() const {
    constexpr int kPairsPerRow = 4;
    const int looks = static_cast<int>(marbles_.size());
    // Two previews take 300 pixels and the remaining 36 separate one pair from the next.
    const int pairWidth = 2 * kPreview + 3 * kGap;
    const int rows = (looks + kPairsPerRow - 1) / kPairsPerRow;
    QImage sheet = Stone(kPairsPerRow * pairWidth + kGap, rows * (kPreview + kGap) + kGap, ground_);
    QPainter painter(&sheet);
    for (int i = 0; i < looks; ++i) {
        const int x = kGap + (i % kPairsPerRow) * pairWidth;
        const int y = kGap + (i / kPairsPerRow) * (kPreview + kGap);
        Lay(painter, marbles_[i].normal, QRect(x, y, kPreview, kPreview));
        // The bright marble touches the normal one without a gap, so the two can be compared
        // directly.
        Lay(painter, marbles_[i].bright, QRect(x + kPreview, y, kPreview, kPreview));
    }
    return sheet;
}

bool ContactSheets::Save(const QImage& image, const char* name) const {
    const std::string path = (std::filesystem::path(folder_) / name).string();
    return image.save(QString::fromStdString(path), "PNG");
}

bool ContactSheets::WriteAll() const {
    std::filesystem::create_directories(folder_);
    constexpr int kWide = 8;
    constexpr int kSquare = 4;
    bool ok = Save(Grid(200, kWide, true), "marbles-200.png");
    // Save stands before && ok so that it runs even after an earlier failure; one bad sheet does
    // not stop the others.
    ok = Save(SmallRows(), "marbles-82.png") && ok;
    ok = Save(Grid(kLargest, kSquare, false), "marbles-337.png") && ok;
    ok = Save(ColourBlind(), "colour-vision-82.png") && ok;
    ok = Save(HoverPairs(), "hover-pairs.png") && ok;
    return ok;
}

// The sheet fits its icons: sizes 16 and 32 give a width of 12 + 28 + 44 = 84 and a height of 100,
// set by the tallest.
bool ContactSheets::WriteIcons(const std::vector<assets::BitmapFile>& icons) const {
    int width = kGap;
    int height = 0;
    for (const auto& icon : icons) {
        width += icon.width + kGap;
        height = std::max(height, icon.height);
    }
    // Each icon on stone above and on a light title bar below.
    QImage sheet = Stone(width, 2 * (height + kGap) + kGap, ground_);
    QPainter painter(&sheet);
    painter.fillRect(0, height + 2 * kGap, width, height + kGap, QColor(236, 236, 236));
    int x = kGap;
    for (const auto& icon : icons) {
        Lay(painter, icon, QRect(x, kGap, icon.width, icon.height));
        // Half a gap below the bar's top edge, which leaves the tallest icon the same margin above
        // and below.
        Lay(painter, icon, QRect(x, height + 2 * kGap + kGap / 2, icon.width, icon.height));
        x += icon.width + kGap;
    }
    // Painting must be finished before the sheet is saved.
    painter.end();
    std::filesystem::create_directories(folder_);
    return Save(sheet, "icons.png");
}

} // namespace orvi::marbles
