// The scaling of the board pictures, masks and bitmaps to the window.

#include "PictureScale.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

using orvi::AreaAverageScale;
using orvi::NearestScale;

QImage Row(const std::vector<int>& greys, bool vertical = false) {
    const int n = static_cast<int>(greys.size());
    QImage image(vertical ? 1 : n, vertical ? n : 1, QImage::Format_RGB32);
    for (int i = 0; i < n; ++i) {
        image.setPixel(vertical ? 0 : i, vertical ? i : 0, qRgb(greys[i], greys[i], greys[i]));
    }
    return image;
}

std::vector<int> Greys(const QImage& image) {
    std::vector<int> out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            out.push_back(qRed(image.pixel(x, y)));
        }
    }
    return out;
}

struct Size {
    int sw;
    int sh;
    int dw;
    int dh;
};

constexpr Size kSizes[] = {{1920, 1600, 960, 800}, {1920, 1600, 710, 592}, {1920, 1600, 1171, 976},
                           {100, 80, 37, 29},      {10, 10, 23, 17},       {7, 5, 7, 5}};

// Guards the weights: those of every target pixel must add up to exactly one, or flat areas
// band and the mask's colours drift.
TEST(AreaAverageScale, KeepsAFlatColourExactAtEverySize) {
    for (const Size& s : kSizes) {
        for (const auto& [format, colour] :
             {std::pair{QImage::Format_RGB32, 0xFF8040C0u},
              std::pair{QImage::Format_ARGB32_Premultiplied, 0x80402010u}}) {
            QImage src(s.sw, s.sh, format);
            src.fill(colour);
            const QImage out = AreaAverageScale(src, s.dw, s.dh);
            ASSERT_EQ(out.size(), QSize(s.dw, s.dh));
            EXPECT_EQ(out.format(), format);
            bool same = true;
            for (int y = 0; y < out.height() && same; ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(out.constScanLine(y));
                for (int x = 0; x < out.width(); ++x) {
                    same = same && line[x] == colour;
                }
            }
            EXPECT_TRUE(same) << s.sw << "x" << s.sh << " -> " << s.dw << "x" << s.dh;
        }
    }
}

// Guards the box filter: each target pixel is the mean of the source area it covers, partial
// pixels counting by their covered share, rounded to nearest, across and down alike.
TEST(AreaAverageScale, AveragesTheSourceAreaUnderEachTargetPixel) {
    struct Case {
        std::vector<int> source;
        int size;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{0, 255}, 1, {128}},
        {{30, 90, 150}, 2, {50, 130}},
        {{0, 0, 255, 255}, 2, {0, 255}},
        {{10, 20, 30, 40, 50}, 2, {18, 42}},
        {{0, 200}, 4, {0, 0, 200, 200}},
        {{0, 200}, 3, {0, 100, 200}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Greys(AreaAverageScale(Row(c.source), c.size, 1)), c.expected);
        EXPECT_EQ(Greys(AreaAverageScale(Row(c.source, true), 1, c.size)), c.expected);
    }
}

// Guards the mask rule: a target pixel takes the cell colour when at least half its area is
// cell, and no mixed colour ever appears.
TEST(AreaAverageScale, RoundsMaskPixelsToTheMajorityOfTheirArea) {
    const struct {
        std::vector<int> source;
        int expected;
    } cases[] = {{{1, 1, 1, 0}, 1}, {{1, 0, 0, 0}, 0}, {{1, 1, 0, 0}, 1}, {{0, 1, 1, 0}, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(Greys(AreaAverageScale(Row(c.source), 1, 1)), std::vector<int>{c.expected});
    }
}

// Guards the marbles and the shadow scaled into premultiplied slots: averaging must keep every
// colour channel at or below its alpha.
TEST(AreaAverageScale, KeepsPremultipliedPicturesPremultiplied) {
    QImage src(97, 61, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const int a = (x * 37 + y * 11) % 256;
            src.setPixel(x, y, qRgba(a * ((x + y) % 5) / 4, a * (x % 3) / 2, a, a));
        }
    }
    for (const QSize size : {QSize(40, 30), QSize(13, 70), QSize(200, 120)}) {
        const QImage out = AreaAverageScale(src, size.width(), size.height());
        ASSERT_EQ(out.format(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < out.height(); ++y) {
            for (int x = 0; x < out.width(); ++x) {
                const QRgb p = out.pixel(x, y);
                ASSERT_LE(std::max({qRed(p), qGreen(p), qBlue(p)}), qAlpha(p)) << x << "," << y;
            }
        }
    }
}

// Guards the minimised window: a zero or negative size gives an empty picture, never a crash.
TEST(AreaAverageScale, GivesNoPictureForAnEmptySize) {
    QImage src(8, 8, QImage::Format_RGB32);
    src.fill(0xFF102030u);
    EXPECT_TRUE(AreaAverageScale(src, 0, 10).isNull());
    EXPECT_TRUE(AreaAverageScale(src, 10, 0).isNull());
    EXPECT_TRUE(AreaAverageScale(src, -3, 5).isNull());
    EXPECT_TRUE(AreaAverageScale(QImage(), 5, 5).isNull());
    EXPECT_TRUE(NearestScale(src, 0, 0).isNull());
    EXPECT_TRUE(NearestScale(QImage(), 5, 5).isNull());
}

// A picture whose pixels say where they are: red the column, green the row, with alpha below.
QImage Coordinates(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgba(x, y, 0, 255));
        }
    }
    return image;
}

// Guards the bitmap scaling: every target pixel is the untouched source pixel under its
// centre, so premultiplied colour and alpha arrive bit for bit.
TEST(NearestScale, CopiesTheSourcePixelUnderEachTargetCentre) {
    const QImage src = Coordinates(200, 180);
    for (const QSize size : {QSize(139, 139), QSize(187, 187), QSize(82, 82), QSize(256, 300)}) {
        const QImage out = NearestScale(src, size.width(), size.height());
        ASSERT_EQ(out.size(), size);
        ASSERT_EQ(out.format(), src.format());
        for (int y = 0; y < out.height(); ++y) {
            for (int x = 0; x < out.width(); ++x) {
                const QRgb p = out.pixel(x, y);
                const int sx = static_cast<int>(std::floor((x + 0.5) * 200 / size.width()));
                const int sy = static_cast<int>(std::floor((y + 0.5) * 180 / size.height()));
                ASSERT_EQ(p, src.pixel(sx, sy)) << size.width() << " at " << x << "," << y;
            }
        }
    }
}

// Guards the see-through parts of a bitmap: a scaled shadow or marble must keep alpha values
// from its source only, with no new in-between values.
TEST(NearestScale, IntroducesNoNewAlphaValues) {
    QImage src(224, 180, QImage::Format_ARGB32_Premultiplied);
    std::set<int> alphas;
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const int a = ((x / 16) * 47 + (y / 16) * 13) % 256;
            alphas.insert(a);
            src.setPixel(x, y, qRgba(0, 0, 0, a));
        }
    }
    const QImage out = NearestScale(src, 139, 139);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            ASSERT_TRUE(alphas.count(qAlpha(out.pixel(x, y))));
        }
    }
}

} // namespace
