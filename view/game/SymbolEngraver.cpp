#include "SymbolEngraver.h"

#include "AssetCatalogue.h"
#include "MarbleSymbols.h"

#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvi {

namespace {

// The ball's radius as a share of its picture's side.
constexpr double kBallShare = assets::kMarbleRadius / assets::kMarbleSide;
// How far the symbol reaches from its middle across, as a share of the ball's radius.
constexpr double kReach = 0.64;
// The symbol is cut where the ball's surface faces this many degrees above the eye: it sits a
// little above the middle and is foreshortened upright as the ball turns away.
constexpr double kTiltDegrees = 12.0;
// The walls' width as a share of the side, and never under a pixel.
constexpr double kWallShare = 1.0 / 64;
// Below this luma a look counts as dark and its cut is frosted lighter instead of darker.
constexpr double kDarkLook = 0.4;
// How far the floor's luma lies from the marble's around it.
constexpr double kFloorStep = 0.34;
// The floor keeps at least this share of a light marble's colour.
constexpr double kDeepestFloor = 0.3;
// How much of its colour the shaded wall loses, and how far the lit wall goes towards white.
constexpr double kWallShade = 0.6;
constexpr double kWallGleam = 0.55;

double Luma(QRgb c) {
    return (0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c)) / 255.0;
}

// A point of the symbol's square on the ball, seen as the marble pictures see it: the symbol is
// laid flat against the ball where its surface faces a little up, pressed onto the surface along
// that direction, and seen from the eye, so that its middle bulges up a little and its lines
// bend with the ball.
QPointF OnBall(QPointF p, double centre, double radius) {
    static const double tilt = kTiltDegrees * std::numbers::pi / 180.0;
    const double across = p.x() * kReach;
    const double up = -p.y() * kReach;
    const double depth = std::sqrt(std::max(0.0, 1.0 - across * across - up * up));
    const double seenUp = up * std::cos(tilt) + depth * std::sin(tilt);
    return {centre + radius * across, centre - radius * seenUp};
}

QPainterPath WrappedOutline(int look, int side) {
    const QPainterPath flat = MarbleSymbols::Outline(look);
    const double centre = side / 2.0;
    const double radius = side * kBallShare;
    // Curves are flattened, and straight edges cut, finely enough that no straight piece shows
    // once the outline is bent round the ball.
    constexpr double kFineness = 1000;
    constexpr double kLongestPiece = 0.05;
    const QTransform fine = QTransform::fromScale(kFineness, kFineness);
    QPainterPath wrapped;
    // The outline's rings never cross: its holes are holes whichever way they run.
    wrapped.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF& ring : flat.toSubpathPolygons(fine)) {
        QPolygonF bent;
        // Every edge, the closing one too, whether or not the ring repeats its first corner.
        for (qsizetype i = 0; i < ring.size(); ++i) {
            const QPointF from = ring[i] / kFineness;
            const QPointF to = ring[(i + 1) % ring.size()] / kFineness;
            const int pieces =
                std::max(1, static_cast<int>(std::ceil(QLineF(from, to).length() / kLongestPiece)));
            for (int k = 0; k < pieces; ++k) {
                bent << OnBall(from + (to - from) * (double(k) / pieces), centre, radius);
            }
        }
        wrapped.addPolygon(bent);
        wrapped.closeSubpath();
    }
    return wrapped;
}

int CoverAt(const QImage& coverage, int x, int y) {
    if (x < 0 || y < 0 || x >= coverage.width() || y >= coverage.height()) {
        return 0;
    }
    return qAlpha(reinterpret_cast<const QRgb*>(coverage.constScanLine(y))[x]);
}

struct Channels {
    double r, g, b;
};

Channels Mix(Channels from, Channels to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t};
}

Channels Scaled(Channels c, double f) {
    return {c.r * f, c.g * f, c.b * f};
}

Channels TowardsWhite(Channels c, double t) {
    return Mix(c, {255, 255, 255}, t);
}

} // namespace

QImage SymbolEngraver::Coverage(int look, int side) {
    if (side <= 0 || MarbleSymbols::Of(look).pieceCount == 0) {
        return {};
    }
    QImage coverage(side, side, QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(WrappedOutline(look, side));
    return coverage;
}

// Weighted by how much of each pixel the symbol covers.
double SymbolEngraver::LumaUnder(const QImage& marble, const QImage& coverage) {
    double sum = 0;
    double weight = 0;
    for (int y = 0; y < marble.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(marble.constScanLine(y));
        for (int x = 0; x < marble.width(); ++x) {
            const int a = CoverAt(coverage, x, y);
            if (a > 0 && qAlpha(row[x]) > 0) {
                sum += a * Luma(qUnpremultiply(row[x]));
                weight += a;
            }
        }
    }
    return weight > 0 ? sum / weight : 0;
}

QImage SymbolEngraver::Engrave(const QImage& marble, const QImage& coverage) {
    return Engrave(marble, coverage, LumaUnder(marble, coverage));
}

QImage SymbolEngraver::Engrave(const QImage& marble, const QImage& coverage, double luma) {
    if (marble.format() != QImage::Format_ARGB32_Premultiplied || coverage.isNull() ||
        marble.size() != coverage.size()) {
        return marble;
    }
    const bool dark = luma < kDarkLook;
    // A light marble's floor is its own colour darkened; a dark one's is frosted towards white.
    const double floorScale = std::max(kDeepestFloor, (luma - kFloorStep) / std::max(luma, 1e-3));
    const double frost = kFloorStep / std::max(1.0 - luma, 1e-3);
    const int wall = std::max(1, static_cast<int>(std::lround(marble.width() * kWallShare)));
    QImage cut = marble.copy();
    for (int y = 0; y < cut.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(cut.scanLine(y));
        for (int x = 0; x < cut.width(); ++x) {
            const int a = CoverAt(coverage, x, y);
            const int alpha = qAlpha(row[x]);
            if (a == 0 || alpha == 0) {
                continue;
            }
            const double inside = a / 255.0;
            // The wall facing away from the light is in shade, the one facing it is lit.
            const double shaded = inside * (1.0 - CoverAt(coverage, x + wall, y - wall) / 255.0);
            const double lit = inside * (1.0 - CoverAt(coverage, x - wall, y + wall) / 255.0);
            // The cut lies inside the ball, where nearly every pixel is opaque.
            const QRgb plain = alpha == 255 ? row[x] : qUnpremultiply(row[x]);
            const Channels c{double(qRed(plain)), double(qGreen(plain)), double(qBlue(plain))};
            const Channels floor = dark ? TowardsWhite(c, frost) : Scaled(c, floorScale);
            Channels out = Mix(c, floor, inside);
            out = Mix(out, Scaled(out, 1.0 - kWallShade), shaded);
            out = Mix(out, TowardsWhite(out, kWallGleam), lit);
            const auto channel = [](double v) {
                return std::clamp(static_cast<int>(v + 0.5), 0, 255);
            };
            const QRgb engraved = qRgba(channel(out.r), channel(out.g), channel(out.b), alpha);
            row[x] = alpha == 255 ? engraved : qPremultiply(engraved);
        }
    }
    return cut;
}

} // namespace orvi
