#include "TileModel.h"

#include "GemGeometry.h"
#include "PickCell.h"

#include <algorithm>
#include <cmath>

namespace orvi::boards {

// The tile model, in design units, derived from the board geometry (RowAt) of each row y with
// cell size s_y and row height h_y:
//
//   gem foot        g_y = 1530 - h_y + 0.85 s_y       (lower edge of the row's gem pictures)
//   tile bottom     B_y = g_y + 0.005 s_y + 12        (a gem stands just behind the front edge)
//   tile top        T_y = B_(y-1) + 0.072 (s_(y-1) + s_y) / 2 - 0.5
//                   (a gap growing with the rows; row -1, one pass of RowAt beyond the far row,
//                    closes the far edge)
//   front face      the lowest 15 % of T_y..B_y; above it the foreshortened top face
//   columns         centred on the gems at the row's middle height M_y = (T_y + B_y) / 2, at
//                   960 + (x - (N - 1) / 2) s_y; at height Y all distances from the mid-line
//                   are scaled by 1 + (Y - M_y) / 4874.59, so column edges run towards the
//                   point where the picking scan's lines meet
//   width           0.92 s_y across, the rest is the gap between columns
//   corners         rounded with radius 0.07 of the width, seen foreshortened
//
// For N = 9 this gives row 0 at y = 223..325 and row 8 at 1363..1533, N = 5 row 4 at
// 1224..1525 and N = 15 row 14 at 1433..1536; every gem foot lies 12 to 14 units above its tile's
// lower edge.
namespace {

constexpr double kGemFoot = 0.85;
constexpr double kFootSlope = 0.005;
constexpr double kFootOffset = 12.0;
constexpr double kGapSlope = 0.072;
constexpr double kGapOffset = -0.5;
constexpr double kFrontShare = 0.15;
constexpr double kWidthShare = 0.92;
constexpr double kCornerShare = 0.07;
constexpr double kMidLine = kDesignWidth / 2.0;

double GemFoot(int boardSize, int row) {
    const RowGeometry g = RowAt(boardSize, row);
    return kNearEdge - g.rowHeight + kGemFoot * g.cellSize;
}

double TileBottom(int boardSize, int row) {
    const double s = RowAt(boardSize, row).cellSize;
    return GemFoot(boardSize, row) + kFootSlope * s + kFootOffset;
}

TileRow MakeRow(int boardSize, int row) {
    TileRow r;
    r.cellSize = RowAt(boardSize, row).cellSize;
    const double behind = RowAt(boardSize, row - 1).cellSize;
    r.bottom = TileBottom(boardSize, row);
    r.top = TileBottom(boardSize, row - 1) + kGapSlope * (behind + r.cellSize) / 2 + kGapOffset;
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
    for (int y = 0; y < boardSize; ++y) {
        rows_.push_back(MakeRow(boardSize, y));
    }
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
