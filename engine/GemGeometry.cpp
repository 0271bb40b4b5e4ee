/*
 * Computes where a cell's gem picture lies, by building up the rows from the near edge in design
 * units and then scaling to view pixels. RowAt supplies the row's measures to DesignPlace, and
 * PlaceGem turns the result into whole pixels.
 */
#include "GemGeometry.h"

#include <array>

namespace orvi {

namespace {

// Rows shrink with distance; c(N) corrects each row's rise so that the board's depth fits.
constexpr std::array<double, kMaxBoardSize + 1> kRiseCorrection = {
    0, 0, 0, 0, 0, 10.0, 7.0, 5.0, 3.8, 3.0, 2.4, 1.95, 1.68, 1.43, 1.22, 1.07};

// 0.9 and "just above 0.1" as the 32-bit floats the geometry was designed with.
constexpr double kFill = 0.8999999761581421;
constexpr double kMargin = 0.10000002384185791;
constexpr double kShrink = 0.19386227428913116;
constexpr double kRowSpan = 1875.0;

} // namespace

// A board size outside the supported range gives a zero geometry, which also keeps the table index
// in bounds.
RowGeometry RowAt(int boardSize, int row) {
    RowGeometry g;
    if (boardSize < kMinBoardSize || boardSize > kMaxBoardSize) {
        return g;
    }
    const double c = kRiseCorrection[boardSize];
    // Each row's cell size depends on the height reached so far, so the walk starts at the nearest
    // row. On a board of 10 that row has cells of 187.5 and a height of about 168.75.
    for (int i = 0; i < boardSize - row; ++i) {
        g.cellSize = static_cast<float>((kRowSpan - 2.0 * kShrink * g.rowHeight) / boardSize);
        g.rowHeight = static_cast<float>(g.rowHeight + g.cellSize * kFill - i * c);
    }
    return g;
}

DesignPlacement DesignPlace(int boardSize, CellPos cell) {
    const RowGeometry g = RowAt(boardSize, cell.y);
    const double s = g.cellSize;
    const double m = kMargin * s * 0.5;
    DesignPlacement p;
    p.left = (kDesignWidth - boardSize * s) * 0.5 + cell.x * s + m;
    p.top = kNearEdge - g.rowHeight - m;
    p.size = s * kFill;
    return p;
}

void PlaceGem(CGem& gem, int boardSize, float viewScale) {
    const DesignPlacement p = DesignPlace(boardSize, gem.Cell());
    // The position is truncated before scaling as well as after: 100.9 at scale 1.5 gives 150, not
    // 151. The size is truncated only once.
    const auto left0 = static_cast<int32_t>(p.left);
    const auto top0 = static_cast<int32_t>(p.top);
    const double s = RowAt(boardSize, gem.y).cellSize;
    gem.left = static_cast<int32_t>(left0 * static_cast<double>(viewScale));
    gem.top = static_cast<int32_t>(top0 * static_cast<double>(viewScale));
    gem.size = static_cast<int32_t>(s * viewScale * kFill);
}

int RowGemSize(int boardSize, int row, float viewScale) {
    CGem scratch = CGem::AtCell(0, {0, row}, AnimState::Resting);
    PlaceGem(scratch, boardSize, viewScale);
    return scratch.size;
}

int BouncedHeight(float scale, int extent) {
    return static_cast<int>(scale * static_cast<float>(extent));
}

} // namespace orvi
