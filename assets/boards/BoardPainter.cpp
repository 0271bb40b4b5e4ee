#include "BoardPainter.h"

#include "GemGeometry.h"
#include "SmoothStep.h"

#include <algorithm>
#include <cmath>

namespace orvi::boards {

namespace {

constexpr double kMidLine = kDesignWidth / 2.0;

// A chamfer leans half a right angle away from the top face.
constexpr double kChamferLean = 0.70710678118654752;
// The foot of the front face rolls under over this share of the face's height.
constexpr double kFootRoll = 0.28;
constexpr double kFootTilt = 0.9;
// How far the front face's texture reaches into the block, in tile sides.
constexpr double kFaceDepth = 0.13;

// Light: a soft key high at the upper right behind the board, so that the slabs agree with the
// marbles' shadows, which fall to the left; a weak fill from the player's side, a little left.
struct Vec {
    double x = 0;
    double y = 0; // towards the player
    double z = 0; // up
};

Vec Normalised(Vec v) {
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / n, v.y / n, v.z / n};
}

double Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Unit vectors towards the lights.
constexpr Vec kKey = {0.49537, -0.61425, 0.61425};
constexpr Vec kFill = {-0.20177, 0.80710, 0.55488};
constexpr double kAmbient = 0.28;
constexpr double kKeyStrength = 0.78;
constexpr double kFillStrength = 0.2;
// The far rows lie a little deeper in the dark, and the key light falls off towards the left.
constexpr double kFarShade = 0.84;
constexpr double kLeftShade = 0.9;

constexpr double kOcclusionReach = 0.06; // of the cell size
// Each tile's shadow on the floor lies this far to the left and towards the player, in cell sizes.
constexpr double kShadowOffsetX = -0.05;
constexpr double kShadowOffsetY = 0.045;
constexpr double kShadowSoftness = 0.035;
constexpr double kShadowDepth = 0.8;

// x to a small whole power, by squaring.
double Power(double x, int n) {
    double result = 1.0;
    while (n > 0) {
        if (n & 1) {
            result *= x;
        }
        x *= x;
        n >>= 1;
    }
    return result;
}

Colour Mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

uint32_t Pack(Colour c) {
    const auto channel = [](double v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    };
    return 0xFF000000u | (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

// Signed distance to a square of half side h with round corners of radius r, and the outward
// direction of the nearest outline point.
struct PlanDistance {
    double distance = 0;
    double nx = 0;
    double ny = 0;
};

PlanDistance SquareDistance(double px, double py, double h, double r) {
    const double qx = std::abs(px) - (h - r);
    const double qy = std::abs(py) - (h - r);
    const double sx = px < 0 ? -1.0 : 1.0;
    const double sy = py < 0 ? -1.0 : 1.0;
    if (qx > 0 && qy > 0) {
        const double len = std::sqrt(qx * qx + qy * qy);
        return {len - r, sx * qx / len, sy * qy / len};
    }
    if (qx > qy) {
        return {qx - r, sx, 0};
    }
    return {qy - r, 0, sy};
}

} // namespace

// The slab at one picture point: where on the stone it is and which way the surface faces.
struct BoardPainter::Surface {
    double u = 0;
    double v = 0;
    Vec normal;
    double rounding = 0; // 0 on the flat top, up to 1 on the rounded edges
    bool top = true;
};

BoardPainter::BoardPainter(std::string_view theme, int boardSize)
    : model_(boardSize), recipe_(BoardRecipe::For(theme, boardSize)) {
    for (int i = 0; i < boardSize * boardSize; ++i) {
        slabs_.push_back(recipe_.Tiles().SlabFor({i / boardSize, i % boardSize}, boardSize));
    }
}

BoardPainter::Surface BoardPainter::SurfaceAt(CellPos cell, double x, double y) const {
    const TileRow& r = model_.Row(cell.y);
    const double across = (x - kMidLine) / model_.Spread(cell.y, y) - model_.ColumnOffset(cell);
    const double faceMiddle = (r.top + r.faceBottom) / 2;
    const double depth = (y - faceMiddle) / r.depthScale;
    const PlanDistance plan = SquareDistance(across, depth, r.width / 2, r.corner);
    const double front = model_.FaceFront(cell.y, across);

    Surface s;
    s.u = across / r.width;
    if (plan.distance < 0 || y < front) {
        const BoardFinish& finish = recipe_.Finish();
        const double bevel = finish.bevelShare * r.width;
        double t = std::clamp(1.0 + plan.distance / bevel, 0.0, 1.0);
        if (finish.chamfered) {
            // A flat facet with a sharp inner edge, smoothed over one unit against jagged steps.
            s.rounding = std::clamp(plan.distance + bevel + 0.5, 0.0, 1.0);
            t = kChamferLean * s.rounding;
        } else {
            s.rounding = t;
        }
        s.v = depth / r.width;
        s.normal = {plan.nx * t, plan.ny * t, std::sqrt(1.0 - t * t)};
        return s;
    }
    // The front face: upright, facing the way the plan outline faces at this point.
    const double half = r.width / 2;
    const double straight = half - r.corner;
    const double a = std::min(std::abs(across), half);
    double nx = 0;
    double ny = 1;
    if (a > straight) {
        const double k = (a - straight) / r.corner;
        nx = (across < 0 ? -k : k);
        ny = std::sqrt(std::max(1.0 - k * k, 0.0));
    }
    const double faceHeight = r.bottom - r.faceBottom;
    const double down = std::clamp((y - front) / faceHeight, 0.0, 1.0);
    const double roll = std::clamp((down - (1.0 - kFootRoll)) / kFootRoll, 0.0, 1.0);
    const double tilt = roll * roll * kFootTilt;
    s.top = false;
    s.v = 0.5 + down * kFaceDepth;
    s.normal = {nx * std::cos(tilt), ny * std::cos(tilt), -std::sin(tilt)};
    s.rounding = 1.0;
    return s;
}

Colour BoardPainter::TileColour(CellPos cell, double x, double y) const {
    Surface s = SurfaceAt(cell, x, y);
    const BoardFinish& finish = recipe_.Finish();
    const StoneSample stone = recipe_.Tiles().At(slabs_[cell.x * model_.BoardSize() + cell.y], s.u,
                                                 s.v, model_.Row(cell.y).width);
    if (s.top) {
        const double flat = 1.0 - s.rounding;
        s.normal = Normalised(
            {s.normal.x + stone.tiltU * flat, s.normal.y + stone.tiltV * flat, s.normal.z});
    }

    const double light = kAmbient + kKeyStrength * std::max(Dot(s.normal, kKey), 0.0) +
                         kFillStrength * std::max(Dot(s.normal, kFill), 0.0);
    const double far = (kFarShade + (1.0 - kFarShade) * std::clamp(y / kNearEdge, 0.0, 1.0)) *
                       (1.0 - (1.0 - kLeftShade) * (kDesignWidth - x) / kDesignWidth);

    // The player looks from in front and above; the sheen of the polish moves with the point.
    const Vec view = Normalised(
        {(kMidLine - x) / 1100.0, 0.45 + 0.6 * (kDesignHeight - y) / kDesignHeight, 1.0});
    const Vec half = Normalised({kKey.x + view.x, kKey.y + view.y, kKey.z + view.z});
    const double facing = std::max(Dot(s.normal, half), 0.0);
    double shine = finish.sheenStrength * Power(facing, finish.sheenPower);
    shine += finish.glintStrength * s.rounding * Power(facing, finish.glintPower);
    if (s.top) {
        const double flat = 1.0 - s.rounding;
        shine += finish.polishStrength * flat * Power(facing, finish.polishPower);
        shine += finish.flakeStrength * stone.glint * Power(facing, finish.flakePower) * flat;
    }
    const double f = light * far;
    const Colour& tint = finish.shineTint;
    return {stone.albedo.r * f + shine * tint.r, stone.albedo.g * f + shine * tint.g,
            stone.albedo.b * f + shine * tint.b};
}

Colour BoardPainter::FloorColour(CellPos near, double x, double y) const {
    const int n = model_.BoardSize();
    const double s = model_.Row(near.y).cellSize;
    const double sx = x - kShadowOffsetX * s;
    const double sy = y - kShadowOffsetY * s;
    double nearest = 1e9;
    double shadowing = 1e9;
    for (int row = std::max(near.y - 1, 0); row <= std::min(near.y + 1, n - 1); ++row) {
        for (int col = std::max(near.x - 1, 0); col <= std::min(near.x + 1, n - 1); ++col) {
            nearest = std::min(nearest, model_.Distance({col, row}, x, y));
            shadowing = std::min(shadowing, model_.Distance({col, row}, sx, sy));
        }
    }
    const double occlusion = 0.35 + 0.65 * SmoothStep(0.0, kOcclusionReach * s, nearest);
    const double shadow = 1.0 - kShadowDepth * (1.0 - SmoothStep(-kShadowSoftness * s,
                                                                 kShadowSoftness * s, shadowing));
    const BoardFloor& floor = recipe_.Floor();
    const double lit = floor.frameReach > 0
                           ? 1.0 - SmoothStep(0.0, floor.frameReach, OutsideBoard(x, y))
                           : 1.0 - SmoothStep(0.0, floor.reach * s, nearest);
    double f = occlusion * shadow * lit;
    if (floor.borderFade > 0) {
        const double border = std::min({x, y, kDesignWidth - x, kDesignHeight - y});
        f *= SmoothStep(0.0, floor.borderFade, border);
    }
    const Colour albedo = FloorAlbedo(x, y);
    return {albedo.r * f, albedo.g * f, albedo.b * f};
}

// How far (x, y) lies outside the board's outline, the straight edges of its outer tiles.
double BoardPainter::OutsideBoard(double x, double y) const {
    const TileRow& farRow = model_.Row(0);
    const TileRow& nearRow = model_.Row(model_.BoardSize() - 1);
    const double farLeft = model_.ColumnOffset({0, 0}) - farRow.width / 2;
    const double nearLeft = model_.ColumnOffset({0, model_.BoardSize() - 1}) - nearRow.width / 2;
    const double slope = (nearLeft - farLeft) / std::max(nearRow.middle - farRow.middle, 1.0);
    const double halfWidth = -(farLeft + (y - farRow.middle) * slope);
    const double across = (std::abs(x - kMidLine) - halfWidth) / std::sqrt(1.0 + slope * slope);
    const double down = std::max(farRow.top - y, y - nearRow.bottom);
    return std::hypot(std::max(across, 0.0), std::max(down, 0.0));
}

// The floor's material is laid out in tile sides, foreshortened as the rows are, so that its
// pattern runs on unbroken under the tiles and round the board.
Colour BoardPainter::FloorAlbedo(double x, double y) const {
    const BoardFloor& floor = recipe_.Floor();
    if (!floor.textured) {
        return floor.plain;
    }
    const TileRow& nearRow = model_.Row(model_.BoardSize() - 1);
    const TileRow& farRow = model_.Row(0);
    const double grow =
        (nearRow.width - farRow.width) / std::max(nearRow.middle - farRow.middle, 1.0);
    const double width = std::max(farRow.width + (y - farRow.middle) * grow, farRow.width / 2);
    const double depthScale = (farRow.depthScale + nearRow.depthScale) / 2;
    const double u = (x - kMidLine) / width;
    const double v = (y - farRow.middle) / (depthScale * (farRow.width + nearRow.width) / 2);
    return recipe_.Tiles().At(floor.slab, u, v, width).albedo;
}

void BoardPainter::PaintLine(int py, uint32_t* line, uint8_t* mask) const {
    const double y = py + 0.5;
    const BoardFloor& floor = recipe_.Floor();
    const double margin = std::max(model_.Row(0).cellSize * floor.reach, floor.frameReach);
    if (y < model_.BoardTop() - margin || y > model_.BoardBottom() + margin) {
        std::fill(line, line + kDesignWidth, 0xFF000000u);
        std::fill(mask, mask + kDesignWidth, uint8_t{0});
        return;
    }
    for (int px = 0; px < kDesignWidth; ++px) {
        const double x = px + 0.5;
        const CellPos cell = model_.Nearest(x, y);
        const double d = model_.Distance(cell, x, y);
        const double cover = std::clamp(0.5 - d, 0.0, 1.0);
        mask[px] = d < 0 ? 1 : 0;
        Colour c;
        if (cover < 1.0) {
            c = FloorColour(cell, x, y);
        }
        if (cover > 0.0) {
            c = Mix(c, TileColour(cell, x, y), cover);
        }
        line[px] = Pack(c);
    }
}

BoardPicture BoardPainter::Paint() const {
    BoardPicture out;
    out.picture = QImage(kDesignWidth, kDesignHeight, QImage::Format_RGB32);
    out.mask.assign(static_cast<size_t>(kDesignWidth) * kDesignHeight, 0);
    for (int y = 0; y < kDesignHeight; ++y) {
        PaintLine(y, reinterpret_cast<uint32_t*>(out.picture.scanLine(y)),
                  out.mask.data() + static_cast<size_t>(y) * kDesignWidth);
    }
    return out;
}

} // namespace orvi::boards
