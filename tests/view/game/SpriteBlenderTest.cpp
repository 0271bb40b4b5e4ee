// The game's own blend loops against the raster painter they stand in for.
#include "SpriteBlender.h"

#include <QPainter>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

using namespace orvi;

namespace {

// Premultiplied pixels of every kind: clear, opaque and soft, in random colours.
QImage RandomSprite(int w, int h, std::mt19937& rng) {
    QImage sprite(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int kind = static_cast<int>(rng() % 4);
            const int a = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<int>(rng() % 256);
            auto channel = [&] { return a == 0 ? 0 : static_cast<int>(rng() % (a + 1)); };
            sprite.setPixel(x, y, qRgba(channel(), channel(), channel(), a));
        }
    }
    return sprite;
}

// An opaque middle as marbles have it, amid pixels soft or clear but never opaque.
QImage MarbleLike(QSize size, const QRect& middle, std::mt19937& rng) {
    QImage sprite(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int a = middle.contains(x, y) ? 255 : static_cast<int>(rng() % 255);
            auto channel = [&] { return static_cast<int>(rng() % (a + 1)); };
            sprite.setPixel(x, y, qRgba(channel(), channel(), channel(), a));
        }
    }
    return sprite;
}

QImage RandomFrame(int w, int h, std::mt19937& rng) {
    QImage frame(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            frame.setPixel(x, y, qRgb(rng() % 256, rng() % 256, rng() % 256));
        }
    }
    return frame;
}

} // namespace

// Frames composed by the blender must look exactly as the painter would make them, at every
// opacity, with sprites reaching past the frame's edges and clipped to a rectangle.
TEST(SpriteBlender, UnscaledBlendsEqualThePaintersAtEveryOpacity) {
    std::mt19937 rng(5);
    const QImage sprite = RandomSprite(37, 23, rng);
    const QImage start = RandomFrame(64, 40, rng);
    SpriteBlender blender;
    const QRect clip(3, 2, 50, 33);
    for (int opacity = 0; opacity <= 255; ++opacity) {
        for (const QPoint at : {QPoint(5, 4), QPoint(-9, -6), QPoint(40, 30)}) {
            QImage ours = start;
            blender.Blend(ours, at, sprite, opacity, clip);
            QImage theirs = start;
            {
                QPainter p(&theirs);
                p.setClipRect(clip);
                p.setOpacity(opacity / 255.0);
                p.drawImage(at, sprite);
            }
            ASSERT_EQ(ours, theirs) << "opacity " << opacity << " at " << at.x() << "," << at.y();
        }
    }
}

// A stretched sprite takes, for each pixel, the source pixel nearest its centre, and leaves
// everything outside its rectangle or the clip alone.
TEST(SpriteBlender, StretchedBlendsTakeTheNearestSourcePixel) {
    QImage sprite(4, 2, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            sprite.setPixel(x, y, qRgba(60 * x, 100 * y, 0, 255));
        }
    }
    QImage frame(20, 20, QImage::Format_RGB32);
    frame.fill(qRgb(9, 9, 9));
    SpriteBlender blender;
    blender.BlendScaled(frame, QRect(2, 3, 8, 6), sprite, 255, QRect(0, 0, 20, 8));
    for (int y = 3; y < 8; ++y) {
        for (int x = 2; x < 10; ++x) {
            EXPECT_EQ(frame.pixel(x, y), qRgb(60 * ((x - 2) / 2), 100 * ((y - 3) / 3), 0))
                << x << "," << y;
        }
    }
    EXPECT_EQ(frame.pixel(2, 8), qRgb(9, 9, 9)) << "below the clip";
    EXPECT_EQ(frame.pixel(10, 4), qRgb(9, 9, 9)) << "beside the rectangle";
    EXPECT_EQ(frame.pixel(1, 4), qRgb(9, 9, 9));
}

// A sprite stretched only upright, as a bouncing marble is, blends each of its rows as the
// unscaled blend would blend the row nearest in the sprite: clear ends, opaque middles and soft
// edges alike, at every opacity and clipped.
TEST(SpriteBlender, UprightStretchesBlendTheNearestRowsAsTheyAre) {
    std::mt19937 rng(11);
    const QImage sprite = RandomSprite(31, 20, rng);
    const QImage start = RandomFrame(64, 48, rng);
    const QRect clip(4, 3, 50, 40);
    SpriteBlender blender;
    for (const int height : {17, 20, 26}) {
        const QRect target(6, 5, sprite.width(), height);
        QImage stretched(target.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < height; ++y) {
            const int nearest = (2 * y + 1) * sprite.height() / (2 * height);
            std::memcpy(stretched.scanLine(y), sprite.constScanLine(nearest),
                        static_cast<size_t>(sprite.bytesPerLine()));
        }
        for (const int opacity : {255, 254, 180, 1}) {
            QImage ours = start;
            blender.BlendScaled(ours, target, sprite, opacity, clip);
            QImage theirs = start;
            blender.Blend(theirs, target.topLeft(), stretched, opacity, clip);
            ASSERT_EQ(ours, theirs) << "height " << height << " opacity " << opacity;
        }
    }
}

// Walking a stretch line by line gives the nearest lines the blends take, shrunk or grown, at
// a marble's size and at the size of a 3840 x 2160 window's marble squashed and stretched.
TEST(SpriteBlender, SourceLinesWalkTheNearestLines) {
    std::vector<std::pair<int, int>> stretches;
    for (int n = 1; n <= 40; ++n) {
        for (int length = 1; length <= 40; ++length) {
            stretches.emplace_back(n, length);
        }
    }
    stretches.insert(stretches.end(), {{197, 216}, {238, 216}, {216, 216}, {3, 400}});
    for (const auto& [n, length] : stretches) {
        SpriteBlender::SourceLines lines(n, length);
        for (int i = 0; i < n; ++i, ++lines) {
            ASSERT_EQ(*lines, SpriteBlender::SourceLine(i, n, length))
                << "line " << i << " of " << n << " from " << length;
        }
    }
}

// Where a sprite says it covers a row, what lay there before cannot show through: blended over
// two different frames, the covered pixels come out the same, and they are all there are of
// the sprite's opaque middle in that row.
TEST(SpriteBlender, CoveredColumnsHideWhatLayBeneath) {
    std::mt19937 rng(23);
    const QImage sprite = MarbleLike(QSize(29, 18), QRect(6, 2, 16, 14), rng);
    const QImage under1 = RandomFrame(50, 40, rng);
    const QImage under2 = RandomFrame(50, 40, rng);
    const QRect clip(0, 0, 50, 40);
    SpriteBlender blender;
    for (const int height : {18, 13, 25}) {
        const QRect target(7, 6, sprite.width(), height);
        QImage over1 = under1;
        QImage over2 = under2;
        blender.BlendScaled(over1, target, sprite, 255, clip);
        blender.BlendScaled(over2, target, sprite, 255, clip);
        int covered = 0;
        std::vector<std::pair<int, int>> spans;
        blender.OpaqueColumns(target, sprite, 0, 39, spans);
        for (int y = 0; y < 40; ++y) {
            const auto [x0, x1] = spans[static_cast<size_t>(y)];
            for (int x = x0; x < x1; ++x) {
                ASSERT_EQ(over1.pixel(x, y), over2.pixel(x, y)) << height << ": " << x << "," << y;
            }
            covered += x1 - x0;
        }
        EXPECT_GE(covered, 16 * (height * 14 / 18 - 1)) << "the opaque middle is covered";
    }
    std::vector<std::pair<int, int>> across;
    blender.OpaqueColumns(QRect(7, 6, 40, 18), sprite, 10, 10, across);
    EXPECT_EQ(across.at(0), std::make_pair(0, 0)) << "a sprite stretched across covers nothing";
}

// Blends told to leave alone what an opaque sprite drawn next covers end, once it is drawn,
// exactly as blends that drew everything.
TEST(SpriteBlender, WhatTheCoverHidesNeedsNoBlending) {
    std::mt19937 rng(31);
    const QImage cover = MarbleLike(QSize(21, 16), QRect(4, 1, 13, 14), rng);
    const QImage beneath = RandomSprite(25, 19, rng);
    const QImage start = RandomFrame(48, 40, rng);
    const QRect clip(2, 1, 44, 37);
    SpriteBlender blender;
    for (const int height : {16, 19}) {
        const QRect coverTarget(9, 8, cover.width(), height);
        std::vector<std::pair<int, int>> spans;
        blender.OpaqueColumns(coverTarget, cover, clip.top(), clip.bottom(), spans);
        const HiddenColumns hidden{clip.top(), &spans};
        for (const int opacity : {255, 130}) {
            QImage whole = start;
            blender.Blend(whole, QPoint(5, 6), beneath, opacity, clip);
            blender.BlendScaled(whole, QRect(4, 3, beneath.width(), 30), beneath, opacity, clip);
            blender.BlendScaled(whole, coverTarget, cover, 255, clip);
            QImage spared = start;
            blender.Blend(spared, QPoint(5, 6), beneath, opacity, clip, hidden);
            blender.BlendScaled(spared, QRect(4, 3, beneath.width(), 30), beneath, opacity, clip,
                                hidden);
            blender.BlendScaled(spared, coverTarget, cover, 255, clip);
            ASSERT_EQ(whole, spared) << "height " << height << " opacity " << opacity;
        }
    }
}
