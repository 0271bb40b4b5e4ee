// The board pictures, cell masks, shadow and toolbar strips as the game finds them among its
// resources: their formats, sizes and the properties the view relies on.

#include "AssetCatalogue.h"
#include "BitmapFile.h"
#include "CellMask.h"
#include "GemGeometry.h"
#include "ResourceMasks.h"
#include "TileModel.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

namespace catalogue = orvi::assets;
using orvi::CGem;
using orvi::assets::BitmapFile;
using orvi::boards::TileModel;
using orvi::test::ResourceFile;
using orvi::test::ResourceMasks;

BitmapFile LoadBitmap(int number) {
    BitmapFile bmp;
    QFile file(ResourceFile(catalogue::kBitmapType, number));
    if (!file.open(QIODevice::ReadOnly)) {
        return bmp;
    }
    const QByteArray bytes = file.readAll();
    if (!bmp.Decode(reinterpret_cast<const uint8_t*>(bytes.constData()),
                    static_cast<size_t>(bytes.size()))) {
        return BitmapFile{};
    }
    return bmp;
}

std::set<QRgb> Colours(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(line[x] & 0xFFFFFF);
        }
    }
    return colours;
}

int Brightest(QRgb c) {
    return std::max({qRed(c), qGreen(c), qBlue(c)});
}

// The mean grey of the 15 x 15 pixels around a point: stone, not one fleck of it.
int MeanGrey(const QImage& picture, QPoint centre) {
    constexpr int kReach = 7;
    int sum = 0;
    int count = 0;
    for (int y = centre.y() - kReach; y <= centre.y() + kReach; ++y) {
        for (int x = centre.x() - kReach; x <= centre.x() + kReach; ++x) {
            sum += qGray(picture.pixel(x, y));
            ++count;
        }
    }
    return sum / count;
}

QImage LoadBoard(int boardSize) {
    QFile file(ResourceFile(catalogue::kJpegType, catalogue::BoardPicture(boardSize)));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QImage::fromData(file.readAll(), "JPEG");
}

// The mean grey of the pixels from x begin up to x end on line y.
double LineGrey(const QImage& picture, int y, int begin, int end) {
    double sum = 0.0;
    for (int x = begin; x < end; ++x) {
        sum += qGray(picture.pixel(x, y));
    }
    return end > begin ? sum / (end - begin) : 0.0;
}

// The stretches of line y a mask gives to tiles, left to right, as [begin, end) pairs.
std::vector<std::pair<int, int>> TileRuns(const QImage& mask, int y) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < mask.width(); ++x) {
        const bool tile = (mask.pixel(x, y) & 0xFFFFFF) == orvi::kMaskCell;
        const bool open = !runs.empty() && runs.back().second == x;
        if (tile && open) {
            ++runs.back().second;
        } else if (tile) {
            runs.emplace_back(x, x + 1);
        }
    }
    return runs;
}

// Guards the board backgrounds: each must decode as a JPEG at the design size, with tiles in the
// middle and the black surround at the corners.
TEST(BoardResources, BoardPicturesDecodeAtDesignSizeOnABlackSurround) {
    for (int n = orvi::kMinBoardSize; n <= orvi::kMaxBoardSize; ++n) {
        const QImage picture = LoadBoard(n);
        ASSERT_EQ(picture.size(), QSize(orvi::kDesignWidth, orvi::kDesignHeight)) << "N=" << n;
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(1919, 0), QPoint(0, 1599), QPoint(1919, 1599)}) {
            EXPECT_LE(Brightest(picture.pixel(corner)), 6) << "N=" << n;
        }
        CGem gem = CGem::AtCell(1, {n / 2, n - 1}, orvi::AnimState::Resting);
        orvi::PlaceGem(gem, n, 1.0f);
        EXPECT_GE(MeanGrey(picture, {gem.left + gem.size / 2, gem.top + gem.size / 2}), 60)
            << "N=" << n << ": a tile under the near middle gem";
    }
}

// Guards the direction of the light: the game lays every marble's shadow to the left of the
// marble, so the board must be lit from the right as well. The rounded right-hand edges of the
// slabs catch the light, the left-hand ones turn away from it, and each slab's shadow darkens the
// half of the gap on its left.
TEST(BoardResources, SlabsAreLitFromTheRightAndShadeTheGapsToTheirLeft) {
    constexpr int kLinesPerRow = 5;
    constexpr double kEdgeBand = 0.04; // of the tile's width
    // Lit against turned-away sides; a light from the left gives well under 1.
    constexpr double kLeastContrast = 1.5;
    for (int n = orvi::kMinBoardSize; n <= orvi::kMaxBoardSize; ++n) {
        const QImage picture = LoadBoard(n);
        const QImage mask = ResourceMasks::At(n, 1.0f);
        ASSERT_EQ(picture.size(), mask.size()) << "N=" << n;
        const TileModel model(n);
        double leftEdges = 0.0;
        double rightEdges = 0.0;
        double gapsLeft = 0.0;
        double gapsRight = 0.0;
        for (int row = 0; row < n; ++row) {
            const double top = model.Row(row).top;
            const double height = model.Row(row).faceBottom - top;
            for (int line = 1; line <= kLinesPerRow; ++line) {
                const int y = static_cast<int>(top + height * line / (kLinesPerRow + 1));
                const auto runs = TileRuns(mask, y);
                for (size_t i = 0; i < runs.size(); ++i) {
                    const auto [begin, end] = runs[i];
                    const int band = std::max(2, static_cast<int>((end - begin) * kEdgeBand));
                    leftEdges += LineGrey(picture, y, begin + 1, begin + 1 + band);
                    rightEdges += LineGrey(picture, y, end - 1 - band, end - 1);
                    if (i + 1 < runs.size()) {
                        const int middle = (end + runs[i + 1].first) / 2;
                        gapsLeft += LineGrey(picture, y, end, middle);
                        gapsRight += LineGrey(picture, y, middle, runs[i + 1].first);
                    }
                }
            }
        }
        EXPECT_GT(rightEdges, leftEdges * kLeastContrast) << "N=" << n;
        EXPECT_GT(gapsLeft, gapsRight * kLeastContrast) << "N=" << n;
    }
}

// Guards PickCell and the highlight, which compare exact colours: every mask must decode as a
// GIF at the design size holding the cell and gap colours only, at full size and scaled.
TEST(BoardResources, CellMasksHoldOnlyTheTwoColoursAtEveryScale) {
    const std::set<QRgb> two = {orvi::kMaskGap, orvi::kMaskCell};
    for (int n = orvi::kMinBoardSize; n <= orvi::kMaxBoardSize; ++n) {
        QFile file(ResourceFile(catalogue::kGifType, catalogue::CellMask(n)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "N=" << n;
        const QImage mask = QImage::fromData(file.readAll(), "GIF");
        ASSERT_EQ(mask.size(), QSize(orvi::kDesignWidth, orvi::kDesignHeight)) << "N=" << n;
        EXPECT_EQ(Colours(mask.convertToFormat(QImage::Format_RGB32)), two) << "N=" << n;
        for (const float scale : {0.5f, 0.37f, 0.61f, 0.83f, 1.25f}) {
            EXPECT_EQ(Colours(ResourceMasks::At(n, scale)), two) << "N=" << n << " at " << scale;
        }
    }
    EXPECT_FALSE(QFile::exists(ResourceFile(catalogue::kGifType, 196)));
}

// Guards the gem shadows: 32 bits of premultiplied black, clear at the border so that squeezed
// copies show no hard edge, darkest right under the point where the marble touches the stone
// (the game draws the shadow in the marble's square moved kShadowShift of it to the left), and
// from there fading out to the left and towards the player, away from the light at the upper
// right; nothing climbs up the marble.
TEST(BoardResources, ShadowIsDarkestUnderTheContactAndFadesDownAndToTheLeft) {
    const BitmapFile shadow = LoadBitmap(catalogue::kShadow);
    ASSERT_EQ(shadow.width, catalogue::kShadowWidth);
    ASSERT_EQ(shadow.height, catalogue::kShadowHeight);
    ASSERT_EQ(shadow.bitsPerPixel, 32);
    for (const uint32_t p : shadow.pixels) {
        ASSERT_EQ(p & 0xFFFFFF, 0u) << "shadow colour must be black";
    }
    const auto alpha = [&](int x, int y) { return static_cast<int>(shadow.At(x, y) >> 24); };
    const int w = shadow.width;
    const int h = shadow.height;
    for (int x = 0; x < w; ++x) {
        EXPECT_EQ(alpha(x, 0), 0);
        EXPECT_EQ(alpha(x, h - 1), 0);
    }
    for (int y = 0; y < h; ++y) {
        EXPECT_EQ(alpha(0, y), 0);
        EXPECT_EQ(alpha(w - 1, y), 0);
    }
    const int cx = static_cast<int>((0.5 + catalogue::kShadowShift) * w);
    const int cy = static_cast<int>(catalogue::kMarbleContactShare * h);
    const int darkest =
        static_cast<int>(*std::max_element(shadow.pixels.begin(), shadow.pixels.end()) >> 24);
    EXPECT_GE(darkest, 220);
    EXPECT_GE(alpha(cx, cy), darkest - 2) << "the contact is as dark as the darkest point";
    for (int x = cx; x > 0; --x) {
        EXPECT_GE(alpha(x, cy), alpha(x - 1, cy)) << "fades to the left at x " << x;
    }
    for (int y = cy; y + 1 < h; ++y) {
        EXPECT_GE(alpha(cx, y), alpha(cx, y + 1)) << "fades towards the player at y " << y;
    }
    // Left of the marble the cast shadow still darkens the stone; to its right, nothing does.
    EXPECT_GE(alpha(w / 4, cy), 60);
    EXPECT_GT(alpha(w / 4, cy), 4 * alpha(w - 4, cy));
    for (int y = 0; y < h / 2; ++y) {
        for (int x = 0; x < w; ++x) {
            ASSERT_EQ(alpha(x, y), 0) << "shadow above the ground at " << x << "," << y;
        }
    }
}

// Guards the toolbar: two 32-bit premultiplied strips of seven 64 x 64 pictures on a see-through
// ground, with soft edges of their own rather than edges laid over a colour; the disabled strip
// is grey and no brighter than the normal one.
TEST(BoardResources, ToolbarStripsHoldSevenPicturesEach) {
    const BitmapFile normal = LoadBitmap(catalogue::kToolbarNormal);
    const BitmapFile greyed = LoadBitmap(catalogue::kToolbarGreyed);
    const int side = catalogue::kToolbarButton;
    for (const BitmapFile* strip : {&normal, &greyed}) {
        ASSERT_EQ(strip->width, side * catalogue::kToolbarButtons);
        ASSERT_EQ(strip->height, side);
        ASSERT_EQ(strip->bitsPerPixel, 32);
    }
    long normalLight = 0;
    long greyedLight = 0;
    bool coloured = false;
    for (int b = 0; b < catalogue::kToolbarButtons; ++b) {
        int shown = 0;
        int soft = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = b * side; x < (b + 1) * side; ++x) {
                const QRgb n = normal.At(x, y);
                const QRgb g = greyed.At(x, y);
                shown += qAlpha(n) != 0;
                soft += qAlpha(n) > 0 && qAlpha(n) < 255;
                EXPECT_EQ(qAlpha(n), qAlpha(g)) << "button " << b << " at " << x << "," << y;
                EXPECT_LE(std::max({qRed(n), qGreen(n), qBlue(n)}), qAlpha(n)) << "premultiplied";
                EXPECT_TRUE(qRed(g) == qGreen(g) && qGreen(g) == qBlue(g));
                coloured = coloured || qRed(n) != qBlue(n);
                normalLight += qRed(n) + qGreen(n) + qBlue(n);
                greyedLight += qRed(g) + qGreen(g) + qBlue(g);
            }
        }
        EXPECT_GT(shown, side * side / 8) << "button " << b << " shows a picture";
        EXPECT_GT(soft, side / 2) << "button " << b << " has soft edges";
        EXPECT_EQ(qAlpha(normal.At(b * side, 0)), 0) << "button " << b << " corner";
    }
    EXPECT_TRUE(coloured);
    EXPECT_LE(greyedLight, normalLight);
}

} // namespace
