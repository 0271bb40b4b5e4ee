// Pixel checks on composed frames: where each picture lands and how strongly it is blended.
#include "FramePainter.h"

#include "ClockOnlyOutside.h"
#include "GameSession.h"
#include "GemGeometry.h"
#include "PickCell.h"
#include "SpriteCache.h"
#include "TestRun.h"
#include "ViewStrings.h"

#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

using namespace orvi;

namespace {

// The value goes into the image as it stands, so a translucent colour would have to be
// premultiplied by the caller. The colours used here are opaque, where both forms are equal.
QImage Solid(int w, int h, QRgb premultiplied,
             QImage::Format f = QImage::Format_ARGB32_Premultiplied) {
    QImage image(w, h, f);
    image.fill(premultiplied);
    return image;
}

// A board picture of mid grey, a mask with two cells, and pure-colour sprites whose blends are
// easy to predict.
class PainterTest : public ::testing::Test {
protected:
    // Client area and picture have the same size and the scale is 1, so a position in the scene is
    // also a pixel position in the frame buffer and needs no conversion in the expectations.
    void SetUp() override {
        session.layout.clientWidth = 1920;
        session.layout.clientHeight = 1600;
        session.layout.viewScale = 1.0f;
        session.layout.pictureWidth = 1920;
        session.layout.pictureHeight = 1600;
        // Zero is the board fully in place; a negative offset makes PaintBoard return nothing.
        session.turn.slideOffset = 0;
        session.turn.phase = TurnPhase::Dropping;
        session.board.params.boardSize = 9;
        session.gems.clear();
        session.turn.preview.clear();
        session.board.freeCells = {{0, 0}};

        cache.background = Solid(1920, 1600, qRgb(100, 100, 100), QImage::Format_RGB32);
        cache.cellMask = Solid(1920, 1600, qRgb(0, 0, 0), QImage::Format_RGB32);
        // The cells cover columns 400-599 and 610-799, with a gap ten pixels wide between them.
        // Both hold the same mask value, so that value alone can't tell one cell from the other.
        for (int y = 600; y < 700; ++y) {
            for (int x = 400; x < 600; ++x) {
                cache.cellMask.setPixel(x, y, qRgb(1, 1, 1));
            }
            for (int x = 610; x < 800; ++x) {
                cache.cellMask.setPixel(x, y, qRgb(1, 1, 1));
            }
        }
        cache.frameBuffer = Solid(1920, 1600, qRgb(0, 0, 0), QImage::Format_RGB32);
        cache.highlightBrush = QColor(128, 128, 128);
        // Each kind of picture has its own colour: blue gems, green lit gems, red previews, black
        // shadows. One pixel thus shows what was drawn there, and as the pictures are opaque, a
        // partial blend must come from the painter.
        for (int look = 0; look < kLookCount; ++look) {
            for (int row = 0; row < kGridSide; ++row) {
                cache.gemPictures[look][row] = Solid(160, 160, qRgba(0, 0, 255, 255));
                cache.litGemPictures[look][row] = Solid(160, 160, qRgba(0, 255, 0, 255));
            }
            cache.previewPictures[look] = Solid(150, 150, qRgba(255, 0, 0, 255));
        }
        for (int row = 0; row < kGridSide; ++row) {
            cache.shadowPictures[row] = Solid(160, 160, qRgba(0, 0, 0, 255));
        }
        strings.status.reset();
        strings.statusHard.reset();
    }

    // Repeated calls in one test reuse the painter and the frame buffer, so a later call must also
    // remove what an earlier one left behind.
    void Paint() { EXPECT_TRUE(painter.PaintBoard(session, cache, 0, strings).has_value()); }
    // The alpha byte is dropped because an RGB32 image reports it as 255; expected colours need
    // the same mask before they are compared.
    QRgb At(int x, int y) const { return cache.frameBuffer.pixel(x, y) & 0xFFFFFF; }

    // Must stay declared before the session, whose constructor takes a reference to it: members
    // are initialised in declaration order.
    test::ClockOnlyOutside outside;
    GameSession session{outside};
    SpriteCache cache;
    FramePainter painter;
    ViewStrings strings = ViewStrings::English();
};

} // namespace

TEST_F(PainterTest, NothingIsPaintedBeforeTheFirstLayout) {
    session.turn.slideOffset = -1;
    EXPECT_FALSE(painter.PaintBoard(session, cache, 0, strings).has_value());
}

// The board slides in below a black band; no gem is shown while it does.
TEST_F(PainterTest, SlidingBoardLeavesBlackAboveAndHidesGems) {
    session.turn.phase = TurnPhase::BoardIn;
    session.turn.slideOffset = 400;
    // Covers columns 100-259 and rows 800-959, so the pixel checked at (150, 850) would be blue if
    // the gem were drawn.
    CGem g = CGem::AtCell(1, {0, 0}, AnimState::Resting);
    g.left = 100;
    g.top = 800;
    session.gems.push_back(g);
    Paint();
    EXPECT_EQ(At(10, 399), 0u);
    EXPECT_EQ(At(10, 400), qRgb(100, 100, 100) & 0xFFFFFF);
    EXPECT_EQ(At(150, 850), qRgb(100, 100, 100) & 0xFFFFFF) << "no gems during the slide";
}

TEST_F(PainterTest, PreviewIsACentredRowAlongTheTop) {
    session.turn.hintsOn = true;
    session.turn.previewAlpha = 1.0f;
    session.turn.preview = {0, 1, 2};
    Paint();
    EXPECT_EQ(At(734, 10), qRgb(100, 100, 100) & 0xFFFFFF);
    // Three pictures of 150 make 450, and (1920 - 450) / 2 = 735, so the row spans columns
    // 735-1184. Columns 884 and 885 lie on either side of the first seam and show that the
    // pictures touch.
    for (int x : {735, 884, 885, 1035, 1184}) {
        EXPECT_EQ(At(x, 10), qRgb(255, 0, 0) & 0xFFFFFF) << x;
    }
    EXPECT_EQ(At(1185, 10), qRgb(100, 100, 100) & 0xFFFFFF);
    EXPECT_EQ(At(800, 150), qRgb(100, 100, 100) & 0xFFFFFF);

    session.board.gameType = GameType::Hard;
    Paint();
    EXPECT_EQ(At(800, 10), qRgb(100, 100, 100) & 0xFFFFFF) << "no preview in hard games";
}

// A selected gem stretches upwards from a fixed bottom edge; its shadow keeps the same size.
TEST_F(PainterTest, SelectedGemAndItsShadowUseTheStretchedRectangle) {
    CGem g = CGem::AtCell(1, {0, 4}, AnimState::Selected);
    g.left = 100;
    g.top = 500;
    g.scale = 1.1f;
    session.gems.push_back(g);
    Paint();
    // gem: (100, 484) 160 x 176
    EXPECT_EQ(At(100, 484), qRgb(0, 0, 255) & 0xFFFFFF);
    // The bottom edge stays at 500 + 160 = 660, so 659 is the last row; the height of 160 x 1.1 =
    // 176 then puts the top at 484.
    EXPECT_EQ(At(259, 659), qRgb(0, 0, 255) & 0xFFFFFF);
    EXPECT_NE(At(100, 483), qRgb(0, 0, 255) & 0xFFFFFF);
    EXPECT_NE(At(260, 600), qRgb(0, 0, 255) & 0xFFFFFF);
    // shadow: x = trunc(100 - 48.0000019) = 51, same rectangle otherwise, opacity 180
    const QRgb shadow = At(51, 600);
    // Black at opacity 180 leaves 75/255 of the grey, about 29. The tolerance absorbs rounding in
    // the blend.
    EXPECT_NEAR(qRed(shadow), 100 * 75 / 255, 2);
    EXPECT_EQ(At(50, 600), qRgb(100, 100, 100) & 0xFFFFFF);
}

TEST_F(PainterTest, VanishingGemAndShadowFadeTogether) {
    CGem g = CGem::AtCell(1, {0, 4}, AnimState::Vanishing);
    g.left = 300;
    g.top = 500;
    g.alpha = 0.5f;
    session.gems.push_back(g);
    Paint();
    // gem at opacity 127 over grey: blue = 255*127/255 + 100*(1 - 127/255)
    const QRgb gem = At(430, 550);
    EXPECT_NEAR(qBlue(gem), 127 + 100 * 128 / 255, 2);
    EXPECT_NEAR(qRed(gem), 100 * 128 / 255, 2);
    // shadow alone (left of the gem) at opacity 90
    const QRgb shadow = At(260, 550);
    // The shadow's usual opacity of 180 is halved along with the gem's alpha, giving 90 and a red
    // of about 65.
    EXPECT_NEAR(qRed(shadow), 100 - 100 * 90 / 255, 2);
}

TEST_F(PainterTest, HighlightAddsToTheHoveredCellOnly) {
    session.turn.phase = TurnPhase::Idle;
    session.layout.hoverPoint = {500, 650};
    session.layout.litCell = {0, 0};
    Paint();
    // Half of the brush's 128 is added to the background: 100 + 64 = 164.
    EXPECT_EQ(At(500, 650), qRgb(164, 164, 164) & 0xFFFFFF);
    EXPECT_EQ(At(400, 600), qRgb(164, 164, 164) & 0xFFFFFF) << "the whole cell, corner too";
    EXPECT_EQ(At(605, 650), qRgb(100, 100, 100) & 0xFFFFFF) << "the gap";
    EXPECT_EQ(At(650, 650), qRgb(100, 100, 100) & 0xFFFFFF) << "the neighbouring cell";
    EXPECT_EQ(At(500, 599), qRgb(100, 100, 100) & 0xFFFFFF);

    session.layout.hoverPoint = {605, 650}; // over the gap
    session.layout.litCell = {-1, -1};
    Paint();
    EXPECT_EQ(At(500, 650), qRgb(100, 100, 100) & 0xFFFFFF);

    session.layout.hoverPoint = {650, 650};
    session.layout.litCell = {1, 0};
    Paint();
    EXPECT_EQ(At(650, 650), qRgb(164, 164, 164) & 0xFFFFFF) << "the next cell lit";
    EXPECT_EQ(At(500, 650), qRgb(100, 100, 100) & 0xFFFFFF) << "and the first one dark again";

    // The pointer is back where the first step lit the cell, so the phase alone accounts for the
    // missing highlight.
    session.layout.hoverPoint = {500, 650};
    session.layout.litCell = {0, 0};
    session.turn.phase = TurnPhase::GemMoving;
    Paint();
    EXPECT_EQ(At(500, 650), qRgb(100, 100, 100) & 0xFFFFFF) << "no highlight while gems move";

    session.turn.phase = TurnPhase::AwaitTarget;
    // 250 + 64 would be 314, which has to stop at 255 instead of wrapping round.
    cache.background.fill(qRgb(250, 250, 250));
    Paint();
    EXPECT_EQ(At(500, 650), qRgb(255, 255, 255) & 0xFFFFFF) << "capped at white";
}

TEST_F(PainterTest, HoveredGemUsesTheBrightPicture) {
    CGem g = CGem::AtCell(1, {0, 4}, AnimState::Hovered);
    g.left = 300;
    g.top = 500;
    session.gems.push_back(g);
    Paint();
    EXPECT_EQ(At(350, 550), qRgb(0, 255, 0) & 0xFFFFFF);
}

// Dropping gems pass in front of resting ones whatever their order in the list.
TEST_F(PainterTest, SpawnedGemsAreDrawnAfterAllOthers) {
    CGem falling = CGem::AtCell(2, {0, 0}, AnimState::Spawned);
    falling.left = 300;
    falling.top = 500;
    CGem resting = CGem::AtCell(1, {0, 4}, AnimState::Resting);
    resting.left = 300;
    resting.top = 500;
    // Colour 2 in row 0 uses picture [1][0]. Both gems share one position and the falling one
    // comes first in the list, so drawing in list order would leave the blue one on top.
    cache.gemPictures[1][0] = Solid(160, 160, qRgba(255, 255, 0, 255));
    session.gems = {falling, resting};
    Paint();
    EXPECT_EQ(At(350, 550), qRgb(255, 255, 0) & 0xFFFFFF);
}

TEST_F(PainterTest, JokerHintSwaysOnlyWhileItIsShown) {
    session.board.freeCells.clear();
    session.board.jokers = 1;
    // Neighbouring cells differ by 1, 2 or 3 steps modulo 7 in every direction, so with distinct
    // palette entries no line forms until the loop below lays four equal cells in row 0.
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) {
            session.board.cells[CellIndex(x, y)] = session.board.palette[(x + 2 * y) % 7] + 1;
        }
    }
    for (int x = 0; x < 4; ++x) {
        session.board.cells[CellIndex(x, 0)] = session.board.palette[0] + 1;
    }
    ASSERT_TRUE(session.board.CanUseJoker());
    // The offset moves by one per paint: 51 after 51 paints, 50 after the next and 49 after the
    // 53rd.
    for (int frame = 0; frame < 53; ++frame) {
        Paint();
    }
    EXPECT_EQ(painter.SwingOffset(), 49) << "0 .. 51 then back down";
    session.turn.preview = {1};
    Paint();
    EXPECT_EQ(painter.SwingOffset(), 49) << "kept while the hint is not shown";
}

// A bounce step too small to change the drawn height is no change at all, and a step that does
// change it is composed only around that marble, and only where its lines change, however the
// rest of the scene was painted.
TEST_F(PainterTest, OnlyWhatAMarbleRecordChangedIsComposedAgain) {
    session.turn.phase = TurnPhase::AwaitTarget;
    CGem bouncing = CGem::AtCell(1, {0, 4}, AnimState::Selected);
    bouncing.left = 300;
    bouncing.top = 500;
    CGem still = CGem::AtCell(1, {5, 4}, AnimState::Resting);
    still.left = 1200;
    still.top = 500;
    session.gems = {bouncing, still};
    // This first paint sets the state against which the following calls work out their changed
    // region.
    Paint();
    session.gems[0].scale = 1.001f; // 160 x 1.001 is still 160 rows
    const std::optional<QRegion> same = painter.PaintBoard(session, cache, 0, strings);
    ASSERT_TRUE(same.has_value());
    // An empty region means the frame was valid and nothing changed, unlike a missing value, which
    // means nothing could be painted.
    EXPECT_TRUE(same->isEmpty());

    session.gems[0].scale = 1.1f;
    const std::optional<QRegion> step = painter.PaintBoard(session, cache, 0, strings);
    ASSERT_TRUE(step.has_value());
    const QRect around = step->boundingRect();
    // The left edge is the shadow's, 300 - 48.0000019 cut to 251, and the right edge is the
    // marble's, 300 + 160 - 1 = 459. The resting marble at 1200 stays outside.
    EXPECT_EQ(around.topLeft(), QPoint(251, 484)) << "from the marble's new top and its shadow";
    EXPECT_EQ(around.right(), 459);
    EXPECT_LT(around.bottom(), 659)
        << "the lowest lines show the same lines of the marble at both heights";
    EXPECT_GT(around.bottom(), 600);
    EXPECT_EQ(At(300, 484), qRgb(0, 0, 255) & 0xFFFFFF);

    // Both marbles use this picture, yet neither record changes, so the painter has to notice the
    // replaced images themselves. The new background has the same grey as the old one.
    cache.gemPictures[0][4] = Solid(160, 160, qRgba(255, 0, 255, 255));
    cache.background = Solid(1920, 1600, qRgb(100, 100, 100), QImage::Format_RGB32);
    Paint();
    EXPECT_EQ(At(1250, 550), qRgb(255, 0, 255) & 0xFFFFFF)
        << "new pictures are a new scene: the unchanged marble is drawn again too";
}

namespace {

// Qt reads QT_QPA_PLATFORM when the QGuiApplication is constructed, so the variable has to be in
// place by then. The offscreen platform lets the tests run without a display.
const orvi::test::TestRun kRun{
    orvi::test::TestRun::DefaultEnvironment("QT_QPA_PLATFORM", "offscreen"),
    orvi::test::TestRun::Application<QGuiApplication>()};

} // namespace
