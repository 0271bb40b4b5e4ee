#include "TileModel.h"

#include "CellMask.h"
#include "GemGeometry.h"

#include <algorithm>
#include <cmath>

namespace orvi::boards {

// The tile model, in design units, derived from where the gems stand (DesignPlace) in each row y
// with cell size s_y:
//
//   gem centre      G_y, the middle of the row's gem pictures
//   tile top        T_y = G_y - 0.02 s_y - 5   (just behind the gem's centre, so that a click on
//                                               the middle of a marble names its own tile)
//   tile bottom     B_y = T_(y+1) - gap,  gap = 0.072 (s_y + s_(y+1)) / 2 - 0.5
//                   the near row grows as the rows before it, but stops 0.12 s short of the
//                   picture's lower edge
//   front face      the lowest 15 % of T_y..B_y; above it the foreshortened top face
//   columns         centred on the gems at the row's middle height M_y = (T_y + B_y) / 2, at
//                   960 + (x - (N - 1) / 2) s_y; at height Y all distances from the mid-line
//                   are scaled by 1 + (Y - M_y) / 4874.59, so column edges run towards the
//                   point where the picking scan's lines meet
//   width           0.92 s_y across, the rest is the gap between columns
//   corners         rounded with radius 0.07 of the width, seen foreshortened
//
// Each tile thus reaches as far towards the player as the rows' spacing allows, and the point
// where a marble touches the stone (kMarbleContactShare down its picture) falls on the front half
// of its tile's top face, 56 to 75 % of the way down it (77 % on the near row of the 5 x 5 board,
// which the picture's lower edge cuts short): the marble rests on the tile instead of perching
// on its front lip. For N = 9 this gives row 0 at y = 235..341 and row 8 at 1417..1575, N = 5
// row 4 at 1330..1555 and N = 15 row 14 at 1460..1564.
namespace {

// A tile's back edge lies this far behind its gem's centre: a share of the cell and a few units,
// so that the centre stays on the tile when the mask is scaled down to a small window.
constexpr double kBackShare = 0.02;
constexpr double kBackUnits = 5.0;
constexpr double kGapSlope = 0.072;
constexpr double kGapOffset = -0.5;
constexpr double kFrontShare = 0.15;
constexpr double kWidthShare = 0.92;
constexpr double kCornerShare = 0.07;
constexpr double kMidLine = kDesignWidth / 2.0;
// The near row's front edge stays this share of its cell size above the picture's lower edge,
// so that the slate round the board fades into the black surround before the corners.
constexpr double kLowestMargin = 0.12;

double CellSize(int boardSize, int row) {
    return RowAt(boardSize, row).cellSize;
}

double TileTop(int boardSize, int row) {
    const DesignPlacement p = DesignPlace(boardSize, {0, row});
    return p.top + p.size / 2 - kBackShare * CellSize(boardSize, row) - kBackUnits;
}

double Gap(int boardSize, int row) {
    return kGapSlope * (CellSize(boardSize, row) + CellSize(boardSize, row + 1)) / 2 + kGapOffset;
}

TileRow MakeRow(int boardSize, int row, double top, double bottom) {
    TileRow r;
    r.cellSize = CellSize(boardSize, row);
    r.top = top;
    r.bottom = bottom;
    r.faceBottom = r.bottom - kFrontShare * (r.bottom - r.top);
    r.middle = (r.top + r.bottom) / 2;
    r.width = kWidthShare * r.cellSize;
    r.depthScale = (r.faceBottom - r.top) / r.width;
    r.corner = kCornerShare * r.width;
    return r;
}

// Signed distance to a box centred at the origin with half sizes (hx, hy) whose corners are
// quarter ellipses of radii (rx, ry); close to euclidean near the outline.
double RoundedBoxDistance(double px, double py, double hx, double hy, double rx, double ry) {
    const double qx = std::abs(px) - (hx - rx);
    const double qy = std::abs(py) - (hy - ry);
    if (qx <= 0 || qy <= 0) {
        return std::max(qx - rx, qy - ry);
    }
    const double ux = qx / rx;
    const double uy = qy / ry;
    const double f = ux * ux + uy * uy - 1.0;
    const double gradient = 2.0 * std::sqrt(ux * ux / (rx * rx) + uy * uy / (ry * ry));
    return f / gradient;
}

} // namespace

TileModel::TileModel(int boardSize) : boardSize_(boardSize) {
    for (int y = 0; y + 1 < boardSize; ++y) {
        const double top = TileTop(boardSize, y);
        rows_.push_back(MakeRow(boardSize, y, top, TileTop(boardSize, y + 1) - Gap(boardSize, y)));
    }
    const int last = boardSize - 1;
    const double top = TileTop(boardSize, last);
    const double lowest = kDesignHeight - kLowestMargin * CellSize(boardSize, last);
    double bottom = lowest;
    if (last > 0) {
        const TileRow& before = rows_.back();
        const double grown = (before.bottom - before.top) * CellSize(boardSize, last) /
                             CellSize(boardSize, last - 1);
        bottom = std::min(top + grown, lowest);
    }
    rows_.push_back(MakeRow(boardSize, last, top, bottom));
}

double TileModel::Spread(int row, double y) const {
    return 1.0 + (y - rows_[row].middle) / kColumnVanishingDistance;
}

double TileModel::ColumnOffset(CellPos cell) const {
    return (cell.x - (boardSize_ - 1) / 2.0) * rows_[cell.y].cellSize;
}

double TileModel::Distance(CellPos cell, double x, double y) const {
    const TileRow& r = rows_[cell.y];
    const double q = Spread(cell.y, y);
    const double px = (x - kMidLine) - ColumnOffset(cell) * q;
    const double py = y - r.middle;
    return RoundedBoxDistance(px, py, r.width * q / 2, (r.bottom - r.top) / 2, r.corner * q,
                              r.corner * r.depthScale);
}

CellPos TileModel::Nearest(double x, double y) const {
    int row = 0;
    while (row + 1 < boardSize_ && y > (rows_[row].bottom + rows_[row + 1].top) / 2) {
        ++row;
    }
    const double across = (x - kMidLine) / Spread(row, y) / rows_[row].cellSize;
    const int col = static_cast<int>(std::lround(across + (boardSize_ - 1) / 2.0));
    return {std::clamp(col, 0, boardSize_ - 1), row};
}

std::optional<CellPos> TileModel::TileAt(double x, double y) const {
    const CellPos cell = Nearest(x, y);
    if (Distance(cell, x, y) < 0) {
        return cell;
    }
    return std::nullopt;
}

double TileModel::FaceFront(int row, double across) const {
    const TileRow& r = rows_[row];
    const double half = r.width / 2;
    const double straight = half - r.corner;
    const double a = std::min(std::abs(across), half);
    double depth = half;
    if (a > straight) {
        const double u = a - straight;
        depth = straight + std::sqrt(std::max(r.corner * r.corner - u * u, 0.0));
    }
    const double faceMiddle = (r.top + r.faceBottom) / 2;
    return faceMiddle + depth * r.depthScale;
}

} // namespace orvi::boards
