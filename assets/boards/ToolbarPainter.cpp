/*
 * Paints the toolbar's button pictures as one horizontal strip, in a normal and a greyed version,
 * and turns such a strip into a 32-bit bitmap. Pictures draws each button by its own method on a
 * separate enlarged image, averages that down and places it in the strip; Flatten then fixes the
 * pixel format and greys the colours if asked. The drawing methods share the small helpers for
 * text, gems, medals and stone tiles. They paint from back to front in button pixels around the
 * centre (32, 32), so the order of their calls decides what covers what.
 */
#include "ToolbarPainter.h"

#include "AssetCatalogue.h"
#include "PictureScale.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>

namespace orvi::boards {

namespace {

// The drawing methods use fixed coordinates around (32, 32) that do not follow this size, so a
// different size would need the pictures laid out anew.
constexpr int kButton = assets::kToolbarButton;
// Also the length of the method table in Pictures: with too few entries there the rest would be
// null pointers, with too many it does not compile.
constexpr int kButtons = assets::kToolbarButtons;
// Each picture is drawn this many times larger and averaged down, for smooth edges and shading.
constexpr int kOversample = 4;
// Disabled pictures: grey, flattened towards a mid tone and dimmed.
constexpr double kGreyBase = 0.24;
// The grey runs from 0.24 for black to 0.24 + 0.4 = 0.64 for white, so opaque pixels end between
// 61 and 163 of 255.
constexpr double kGreyRange = 0.4;
constexpr double kPi = 3.14159265358979323846;

const char* const kSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kSerifFile = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";

// Registers the font file and takes the family name from the file itself. If the file cannot be
// loaded, the given family name stays and Qt picks the nearest installed font, so text is still
// drawn, perhaps in other shapes.
QFont LoadFont(const char* file, const char* family) {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    QFont font(QString::fromLatin1(family));
    if (id >= 0) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) {
            font = QFont(families.front());
        }
    }
    // Set after the family is settled, because the assignment above replaces the whole font.
    font.setBold(true);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// A text outline centred on a point, squeezed across by a factor.
QPainterPath TextPath(const QFont& base, double pixelSize, const QString& text, QPointF centre,
                      double squeeze = 1.0) {
    // The outline is built at kOversample times the size and shrunk below. Pixel sizes are whole
    // numbers, so this keeps fractions: 15.5 becomes 62 instead of being cut to 15.
    QFont font = base;
    font.setPixelSize(static_cast<int>(pixelSize * kOversample));
    QPainterPath path;
    path.addText(0, 0, font, text);
    // The box of the glyph outlines, not the font's line height, so the visible letters are what
    // ends up centred.
    const QRectF box = path.boundingRect();
    QTransform t;
    // QTransform applies the last call first: the box's centre moves to the origin, the outline is
    // scaled there, and the result moves to the wanted centre. In another order the scale would
    // shift the text.
    t.translate(centre.x(), centre.y());
    t.scale(squeeze / kOversample, 1.0 / kOversample);
    t.translate(-box.center().x(), -box.center().y());
    return t.map(path);
}

QColor WithAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// Paints a text outline in three layers: an offset shadow, the gradient body with its outline, and
// a gloss on the upper half. The painter keeps the outline pen and the fill brush afterwards, so
// callers set their own before drawing on.
void FillGlossyText(QPainter& p, const QPainterPath& text, QColor top, QColor bottom,
                    QColor outline, double outlineWidth) {
    const QRectF box = text.boundingRect();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 10, 14, 150));
    p.drawPath(text.translated(1.2, 1.4));
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0.0, top);
    fill.setColorAt(1.0, bottom);
    p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(text);
    // The gloss is a plain rectangle, and the clip cuts it to the letters. It fades to nothing at
    // the middle of the box, where the rectangle ends, so no edge shows. The restore lifts the
    // clip for whatever is drawn next.
    p.save();
    p.setClipPath(text);
    QLinearGradient gloss(box.topLeft(), QPointF(box.left(), box.center().y()));
    gloss.setColorAt(0.0, QColor(255, 255, 255, 150));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRect(QRectF(box.left(), box.top(), box.width(), box.height() * 0.5));
    p.restore();
}

// A bevelled granite quad for the little board.
void DrawStoneQuad(QPainter& p, const std::array<QPointF, 4>& corners, int seed) {
    // Corners must come in the order back left, back right, front right, front left; the bevel
    // lines at the end pick their edges by index.
    QPolygonF quad;
    for (const QPointF& c : corners) {
        quad << c;
    }
    const QRectF box = quad.boundingRect();
    QLinearGradient stone(box.topLeft(), box.bottomRight());
    stone.setColorAt(0.0, QColor(196, 192, 186));
    stone.setColorAt(0.55, QColor(150, 147, 143));
    stone.setColorAt(1.0, QColor(104, 102, 100));
    p.setPen(QPen(QColor(40, 40, 42), 0.5));
    p.setBrush(stone);
    p.drawPolygon(quad);
    // Specks are scattered over the bounding box, which is larger than the slanted quad, so they
    // are clipped to it.
    p.save();
    QPainterPath clip;
    clip.addPolygon(quad);
    p.setClipPath(clip);
    p.setPen(Qt::NoPen);
    // Start of a xorshift sequence, which would stay at zero for ever if it began there; the + 1
    // keeps seed 0 from doing that. The same seed gives the same specks on every run.
    uint32_t h = 0x2545F491u * static_cast<uint32_t>(seed + 1);
    for (int i = 0; i < 26; ++i) {
        h ^= h << 13;
        h ^= h >> 17;
        h ^= h << 5;
        // One number serves the whole speck: the lowest byte places it across, the next byte down,
        // and two higher bits choose the shade, dark for three of their four values.
        const double x = box.left() + (h & 0xFF) / 255.0 * box.width();
        const double y = box.top() + ((h >> 8) & 0xFF) / 255.0 * box.height();
        const bool dark = ((h >> 16) & 3) != 0;
        p.setBrush(dark ? QColor(38, 36, 36, 200) : QColor(236, 234, 228, 200));
        p.drawEllipse(QPointF(x, y), 0.45, 0.35);
    }
    p.restore();
    // Light on the left and back edges, dark on the right and front ones, as if lit from the upper
    // left.
    p.setPen(QPen(QColor(235, 233, 228, 200), 0.6));
    p.drawLine(corners[3], corners[0]);
    p.drawLine(corners[0], corners[1]);
    p.setPen(QPen(QColor(60, 58, 56, 220), 0.6));
    p.drawLine(corners[1], corners[2]);
    p.drawLine(corners[2], corners[3]);
}

QPointF Lerp(QPointF a, QPointF b, double t) {
    return a + (b - a) * t;
}

// A point of the little board: u across, v from the back edge to the front edge.
QPointF BoardPoint(double u, double v) {
    // Both edges are centred on x = 32, 34 wide at the back and 56 at the front, which gives the
    // perspective. Depth is plain linear: (0.5, 0.5) lands on (32, 47.5), and three rows are each
    // 7 high.
    const QPointF backLeft(15, 37);
    const QPointF backRight(49, 37);
    const QPointF frontLeft(4, 58);
    const QPointF frontRight(60, 58);
    return Lerp(Lerp(backLeft, backRight, u), Lerp(frontLeft, frontRight, u), v);
}

} // namespace

// Loads both fonts once for all later drawing. Qt's font database needs a QGuiApplication, so one
// must exist before a painter is made.
ToolbarPainter::ToolbarPainter()
    : sans_(LoadFont(kSansFile, "DejaVu Sans")), serif_(LoadFont(kSerifFile, "DejaVu Serif")) {}

// A ball in three layers: a body shaded from a bright spot at the upper left to a dark rim, a glow
// of light gathered at the lower right, and a small white highlight. The painter's state is saved
// and restored, so the clip and the rotation do not reach the caller.
void ToolbarPainter::DrawGem(QPainter& p, QPointF c, double r, QColor base) {
    p.save();
    QRadialGradient body(c, r, c + QPointF(-0.35 * r, -0.4 * r));
    body.setColorAt(0.0, base.lighter(175));
    body.setColorAt(0.45, base);
    body.setColorAt(0.85, base.darker(185));
    body.setColorAt(1.0, base.darker(300));
    p.setPen(QPen(base.darker(420), 0.5));
    p.setBrush(body);
    p.drawEllipse(c, r, r);

    QPainterPath ball;
    ball.addEllipse(c, r, r);
    // The glow's centre lies 0.57 r out and its radius is 0.62 r, so it would reach 1.19 r, past
    // the ball's edge, without this clip.
    p.setClipPath(ball);
    p.setPen(Qt::NoPen);
    QRadialGradient glow(c + QPointF(0.28 * r, 0.5 * r), 0.62 * r);
    glow.setColorAt(0.0, WithAlpha(base.lighter(190), 170));
    glow.setColorAt(1.0, WithAlpha(base.lighter(190), 0));
    p.setBrush(glow);
    p.drawEllipse(c + QPointF(0.28 * r, 0.5 * r), 0.62 * r, 0.62 * r);

    // The origin moves to the highlight's centre first, so that the turn and the squash work about
    // that point. The brush follows the painter's transform, so the round gradient flattens
    // together with the ellipse.
    p.translate(c + QPointF(-0.36 * r, -0.42 * r));
    p.rotate(-32);
    QRadialGradient shine(QPointF(0, 0), 0.36 * r);
    shine.setColorAt(0.0, QColor(255, 255, 255, 235));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.scale(1.0, 0.62);
    p.drawEllipse(QPointF(0, 0), 0.36 * r, 0.36 * r);
    p.restore();
}

// A metal disc with a ring and, if asked, a star. Everything scales with r except the pen widths,
// which stay the same for small and large medals.
void ToolbarPainter::DrawMedal(QPainter& p, QPointF c, double r, QColor metal, bool star) {
    p.save();
    QRadialGradient disc(c, r, c + QPointF(-0.4 * r, -0.45 * r));
    disc.setColorAt(0.0, metal.lighter(165));
    disc.setColorAt(0.6, metal);
    disc.setColorAt(1.0, metal.darker(190));
    p.setPen(QPen(metal.darker(320), 0.6));
    p.setBrush(disc);
    p.drawEllipse(c, r, r);
    // The raised inner ring: light on its lower right, shade on its upper left.
    QLinearGradient ring(c + QPointF(-r, -r), c + QPointF(r, r));
    ring.setColorAt(0.0, metal.darker(170));
    ring.setColorAt(1.0, metal.lighter(170));
    p.setPen(QPen(QBrush(ring), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 0.72 * r, 0.72 * r);
    if (star) {
        QPolygonF shape;
        // Ten points 36 degrees apart, alternately 0.5 r and 0.21 r out, make a five-pointed star.
        // It starts at -90 degrees, which is straight up because y runs downwards.
        for (int i = 0; i < 10; ++i) {
            const double a = -kPi / 2 + i * kPi / 5;
            const double rr = (i % 2 == 0) ? 0.5 * r : 0.21 * r;
            shape << c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
        }
        p.setPen(QPen(metal.darker(230), 0.5));
        p.setBrush(metal.lighter(140));
        p.drawPolygon(shape);
    }
    // Drawn last so that it also lies over the star. It reaches 0.57 r + 0.4 r = 0.97 r, still
    // inside the disc, and so needs no clip.
    p.setPen(Qt::NoPen);
    QRadialGradient shine(c + QPointF(-0.38 * r, -0.42 * r), 0.4 * r);
    shine.setColorAt(0.0, QColor(255, 255, 255, 200));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawEllipse(c + QPointF(-0.38 * r, -0.42 * r), 0.4 * r, 0.4 * r);
    p.restore();
}

void ToolbarPainter::DrawBurst(QPainter& p) const {
    const QPointF centre(32, 32);
    QRadialGradient flash(centre, 31);
    flash.setColorAt(0.0, QColor(255, 252, 225, 255));
    flash.setColorAt(0.18, QColor(255, 226, 120, 235));
    flash.setColorAt(0.5, QColor(255, 160, 40, 90));
    flash.setColorAt(1.0, QColor(255, 120, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(flash);
    p.drawEllipse(centre, 31, 31);

    // Sixteen thin triangles 22.5 degrees apart, long and short in turn. The half-step offset
    // keeps them off the axes, where the sparkle's points go. Each fades to transparent at its
    // tip.
    for (int i = 0; i < 16; ++i) {
        const double a = i * kPi / 8 + kPi / 16;
        const double len = (i % 2 == 0) ? 32.0 : 24.0;
        const double spread = 0.11;
        QPolygonF ray;
        ray << centre + QPointF(std::cos(a - spread), std::sin(a - spread)) * 4.0
            << centre + QPointF(std::cos(a), std::sin(a)) * len
            << centre + QPointF(std::cos(a + spread), std::sin(a + spread)) * 4.0;
        QLinearGradient fade(centre, centre + QPointF(std::cos(a), std::sin(a)) * len);
        fade.setColorAt(0.0, QColor(255, 250, 215, 255));
        fade.setColorAt(0.6, QColor(255, 214, 96, 200));
        fade.setColorAt(1.0, QColor(255, 180, 60, 0));
        p.setBrush(fade);
        p.drawPolygon(ray);
    }

    // Angles are in degrees, clockwise from the right as y runs downwards, and distances run from
    // the burst's centre to the gem's. The first gem, at -100 and 22, stands at about (28, 10),
    // just left of the top.
    struct Flying {
        double angle;
        double distance;
        double radius;
        QColor colour;
    };
    const std::array<Flying, 7> gems = {{
        {-100, 22.0, 7.5, QColor(220, 40, 40)},
        {-45, 19.0, 6.5, QColor(40, 110, 235)},
        {8, 23.0, 7.5, QColor(250, 200, 30)},
        {62, 19.5, 6.5, QColor(150, 60, 210)},
        {115, 22.5, 7.5, QColor(40, 190, 80)},
        {165, 18.5, 6.5, QColor(30, 200, 210)},
        {218, 22.0, 7.0, QColor(250, 120, 30)},
    }};
    for (const Flying& g : gems) {
        const double a = g.angle * kPi / 180.0;
        const QPointF dir(std::cos(a), std::sin(a));
        const QPointF at = centre + dir * g.distance;
        // The trail fades from the gem back towards the centre and is drawn before its gem, which
        // hides the round cap at the bright end.
        QLinearGradient trail(at, centre + dir * 5.0);
        trail.setColorAt(0.0, WithAlpha(g.colour.lighter(130), 170));
        trail.setColorAt(1.0, WithAlpha(g.colour.lighter(130), 0));
        p.setPen(QPen(QBrush(trail), g.radius * 1.1, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at, centre + dir * 5.0);
        DrawGem(p, at, g.radius, g.colour);
    }
    // A four-pointed sparkle at the heart of the burst.
    QPolygonF sparkle;
    // Points at 45 degree steps, 8.5 out on the axes and 1.6 on the diagonals, which pulls the
    // sides in to a narrow star.
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        const double rr = (i % 2 == 0) ? 8.5 : 1.6;
        sparkle << centre + QPointF(std::cos(a) * rr, std::sin(a) * rr);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 250));
    p.drawPolygon(sparkle);
}

void ToolbarPainter::DrawUndo(QPainter& p) const {
    const QRectF plate(3.5, 15.5, 57, 33);
    QPainterPath shape;
    shape.addRoundedRect(plate, 6, 6);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 10, 14, 140));
    p.drawPath(shape.translated(1.5, 1.8));

    // The stripes and shading run past the rounded corners and are cut to the plate. The clip must
    // go before the rim is drawn, or the outer half of its 2 wide stroke would be lost.
    p.save();
    p.setClipPath(shape);
    p.fillRect(plate, QColor(36, 84, 178));
    p.setBrush(QColor(66, 124, 222));
    // Each stripe is 3.5 wide in a step of 7 and moves right by the plate's height on its way up,
    // so it leans at 45 degrees. Starting at negative i fills the upper left corner, which stripes
    // from the plate's own left edge would miss.
    for (int i = -8; i < 16; ++i) {
        const double x = plate.left() + i * 7.0;
        QPolygonF stripe;
        stripe << QPointF(x, plate.bottom()) << QPointF(x + 3.5, plate.bottom())
               << QPointF(x + 3.5 + plate.height(), plate.top())
               << QPointF(x + plate.height(), plate.top());
        p.drawPolygon(stripe);
    }
    // Light above and dark below, with a quick change between 0.48 and 0.52 that reads as a
    // reflection line on glass.
    QLinearGradient shade(plate.topLeft(), plate.bottomLeft());
    shade.setColorAt(0.0, QColor(255, 255, 255, 110));
    shade.setColorAt(0.48, QColor(255, 255, 255, 25));
    shade.setColorAt(0.52, QColor(0, 0, 30, 20));
    shade.setColorAt(1.0, QColor(0, 0, 30, 110));
    p.fillRect(plate, shade);
    p.restore();

    QLinearGradient rim(plate.topLeft(), plate.bottomRight());
    rim.setColorAt(0.0, QColor(238, 240, 246));
    rim.setColorAt(0.5, QColor(150, 156, 170));
    rim.setColorAt(1.0, QColor(84, 88, 100));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(rim), 2.0));
    p.drawPath(shape);
    p.setPen(QPen(QColor(20, 36, 80, 200), 0.7));
    p.drawRoundedRect(plate.adjusted(1.4, 1.4, -1.4, -1.4), 4.8, 4.8);

    const QPainterPath word = TextPath(sans_, 19, QStringLiteral("UNDO"), plate.center(), 0.86);
    FillGlossyText(p, word, QColor(255, 255, 255), QColor(200, 214, 236), QColor(14, 28, 70), 1.3);
}

void ToolbarPainter::DrawTopTen(QPainter& p) const {
    struct Ribbon {
        double x;
        QColor colour;
    };
    const std::array<Ribbon, 3> ribbons = {
        {{13, QColor(40, 90, 200)}, {51, QColor(40, 150, 70)}, {32, QColor(210, 40, 40)}}};
    for (const Ribbon& r : ribbons) {
        const double top = 2;
        // Both lengths end behind a medal: the side medals begin at y = 21.5, the larger middle
        // one at 16. The middle ribbon is recognised by its x, so moving it means changing this
        // test too.
        const double foot = r.x == 32 ? 22 : 26;
        QPolygonF left;
        // Two strips start apart at the top and overlap at the foot, forming a V; the right one
        // lies over the left.
        left << QPointF(r.x - 7, top) << QPointF(r.x - 2, top) << QPointF(r.x + 1.5, foot)
             << QPointF(r.x - 2.5, foot);
        QPolygonF right;
        right << QPointF(r.x + 2, top) << QPointF(r.x + 7, top) << QPointF(r.x + 2.5, foot)
              << QPointF(r.x - 1.5, foot);
        QLinearGradient cloth(QPointF(r.x - 7, 0), QPointF(r.x + 7, 0));
        cloth.setColorAt(0.0, r.colour.darker(150));
        cloth.setColorAt(0.5, r.colour.lighter(135));
        cloth.setColorAt(1.0, r.colour.darker(150));
        p.setPen(QPen(r.colour.darker(260), 0.5));
        p.setBrush(cloth);
        p.drawPolygon(left);
        p.drawPolygon(right);
    }
    // Medals follow the ribbons to cover their feet, and the gold one comes last because it
    // slightly overlaps its neighbours.
    DrawMedal(p, QPointF(13, 30), 8.5, QColor(200, 204, 212), false);
    DrawMedal(p, QPointF(51, 30), 8.5, QColor(196, 122, 64), false);
    DrawMedal(p, QPointF(32, 27), 11, QColor(236, 180, 40), true);

    const QPainterPath words =
        TextPath(sans_, 15.5, QStringLiteral("Top 10"), QPointF(32, 52), 0.92);
    FillGlossyText(p, words, QColor(255, 236, 140), QColor(214, 140, 20), QColor(70, 36, 6), 1.2);
}

void ToolbarPainter::DrawBoard(QPainter& p) const {
    // The slab under the tiles, then the tiles with narrow gaps.
    QPolygonF base;
    // The slab stands out by 1 at the back but by 3 below the front edge, which shows as its
    // thickness.
    base << BoardPoint(0, 0) + QPointF(-1, -1) << BoardPoint(1, 0) + QPointF(1, -1)
         << BoardPoint(1, 1) + QPointF(1.5, 3) << BoardPoint(0, 1) + QPointF(-1.5, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 32));
    p.drawPolygon(base);
    constexpr int kTiles = 3;
    constexpr double kGap = 0.04;
    for (int row = 0; row < kTiles; ++row) {
        for (int col = 0; col < kTiles; ++col) {
            // Each tile gives up 0.04 of its cell on every side. The first column spans 0.013 to
            // 0.32 and the second starts at 0.347, leaving a gap about 1.5 pixels wide at the
            // front edge.
            const double u0 = (col + kGap) / kTiles;
            const double u1 = (col + 1 - kGap) / kTiles;
            const double v0 = (row + kGap) / kTiles;
            const double v1 = (row + 1 - kGap) / kTiles;
            DrawStoneQuad(
                p, {BoardPoint(u0, v0), BoardPoint(u1, v0), BoardPoint(u1, v1), BoardPoint(u0, v1)},
                row * kTiles + col);
        }
    }
    struct Standing {
        QPointF at;
        double radius;
        QColor colour;
    };
    // Listed from back to front: the two front gems overlap the blue one and must be painted after
    // it.
    const std::array<Standing, 3> gems = {{
        {QPointF(32, 23), 9.0, QColor(40, 110, 235)},
        {QPointF(17, 33), 10.0, QColor(220, 40, 40)},
        {QPointF(47, 33), 10.0, QColor(40, 190, 80)},
    }};
    for (const Standing& g : gems) {
        QRadialGradient shadow(g.at + QPointF(-2.5, g.radius * 0.95), g.radius);
        shadow.setColorAt(0.0, QColor(12, 12, 14, 170));
        shadow.setColorAt(1.0, QColor(12, 12, 14, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawEllipse(g.at + QPointF(-2.5, g.radius * 0.95), g.radius * 1.1, g.radius * 0.45);
        DrawGem(p, g.at, g.radius, g.colour);
    }
}

void ToolbarPainter::DrawSpeaker(QPainter& p) const {
    const QRectF magnet(7, 22, 13, 20);
    QLinearGradient steel(magnet.topLeft(), magnet.bottomLeft());
    steel.setColorAt(0.0, QColor(150, 156, 166));
    steel.setColorAt(0.35, QColor(220, 224, 232));
    steel.setColorAt(1.0, QColor(70, 74, 84));
    p.setPen(QPen(QColor(28, 30, 36), 0.8));
    p.setBrush(steel);
    p.drawRoundedRect(magnet, 2.5, 2.5);

    QPolygonF cone;
    cone << QPointF(19, 22) << QPointF(35, 8) << QPointF(35, 56) << QPointF(19, 42);
    QLinearGradient metal(QPointF(0, 8), QPointF(0, 56));
    metal.setColorAt(0.0, QColor(196, 202, 214));
    metal.setColorAt(0.3, QColor(245, 247, 252));
    metal.setColorAt(0.65, QColor(130, 136, 150));
    metal.setColorAt(1.0, QColor(70, 74, 86));
    p.setBrush(metal);
    p.drawPolygon(cone);
    QLinearGradient lip(QPointF(32, 0), QPointF(38, 0));
    lip.setColorAt(0.0, QColor(60, 64, 74));
    lip.setColorAt(1.0, QColor(170, 176, 188));
    p.setBrush(lip);
    // The mouth's ellipse is 24 high each way from y = 32, matching the cone's open end from 8 to
    // 56.
    p.drawEllipse(QPointF(35, 32), 3.2, 24);

    const QPointF source(36, 32);
    for (int i = 0; i < 3; ++i) {
        const double r = 9.0 + 7.5 * i;
        const QRectF arc(source.x() - r, source.y() - r, 2 * r, 2 * r);
        // Qt measures arcs in sixteenths of a degree, counter-clockwise from the right, so this
        // spans 42 degrees to either side of straight ahead. The largest arc, radius 24, reaches x
        // = 60 and its glow 63.
        const int start = -42 * 16;
        const int span = 84 * 16;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(90, 180, 255, 70), 6.0, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(arc, start, span);
        p.setPen(QPen(QColor(150, 215, 255), 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(arc, start, span);
        p.setPen(QPen(QColor(240, 250, 255, 200), 1.0, Qt::SolidLine, Qt::RoundCap));
        // The highlight runs 0.7 further out and stops 6 degrees short at both ends, so it stays
        // within the coloured stroke.
        p.drawArc(arc.adjusted(-0.7, -0.7, 0.7, 0.7), start + 6 * 16, span - 12 * 16);
    }
}

// The tool is built lying along the x axis about the origin, then moved to the picture's centre
// and turned so that its jaw points to the upper right.
void ToolbarPainter::DrawWrench(QPainter& p) const {
    QPainterPath handle;
    handle.addRoundedRect(QRectF(-20, -4.6, 32, 9.2), 4.6, 4.6);
    QPainterPath head;
    head.addEllipse(QPointF(15, 0), 11.5, 11.5);
    QPainterPath tail;
    tail.addEllipse(QPointF(-21, 0), 8, 8);
    QPainterPath jaw;
    jaw.addRect(QRectF(15, -4.8, 16, 9.6));
    jaw.addEllipse(QPointF(15, 0), 4.8, 4.8);
    QPainterPath hole;
    hole.addEllipse(QPointF(-21, 0), 3.6, 3.6);
    // The parts are joined first so that no inner outlines are stroked. Cutting has to come last:
    // the handle reaches into both the jaw and the hole, and would fill them again if added
    // afterwards.
    const QPainterPath tool = handle.united(head).united(tail).subtracted(jaw).subtracted(hole);

    p.save();
    p.translate(32, 32);
    p.rotate(-45);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 10, 14, 140));
    // The offset is turned with the tool, so on the picture the shadow falls about 2.1 to the
    // right and 0.4 down.
    p.drawPath(tool.translated(1.2, 1.8));
    QLinearGradient steel(QPointF(0, -11.5), QPointF(0, 11.5));
    steel.setColorAt(0.0, QColor(250, 251, 253));
    steel.setColorAt(0.35, QColor(196, 202, 212));
    steel.setColorAt(0.55, QColor(140, 146, 158));
    steel.setColorAt(1.0, QColor(80, 84, 96));
    p.setPen(QPen(QColor(30, 32, 38), 0.9));
    p.setBrush(steel);
    p.drawPath(tool);
    p.setPen(QPen(QColor(255, 255, 255, 190), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-13, -2.6), QPointF(6, -2.6));
    p.setPen(QPen(QColor(40, 44, 54, 150), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-12, 2.8), QPointF(5, 2.8));
    p.restore();
}

void ToolbarPainter::DrawQuestion(QPainter& p) const {
    const QPainterPath mark = TextPath(serif_, 56, QStringLiteral("?"), QPointF(32, 32), 1.0);
    QRadialGradient halo(QPointF(32, 32), 30);
    halo.setColorAt(0.0, QColor(90, 170, 255, 90));
    halo.setColorAt(1.0, QColor(90, 170, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(QPointF(32, 32), 30, 30);
    FillGlossyText(p, mark, QColor(130, 205, 255), QColor(18, 72, 190), QColor(8, 26, 84), 1.6);
}

// The order of the method table is the order of the buttons in the strip, from left to right.
QImage ToolbarPainter::Pictures() const {
    QImage strip(kButton * kButtons, kButton, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter out(&strip);
    const std::array<void (ToolbarPainter::*)(QPainter&) const, kButtons> pictures = {
        &ToolbarPainter::DrawBurst,   &ToolbarPainter::DrawUndo,    &ToolbarPainter::DrawTopTen,
        &ToolbarPainter::DrawBoard,   &ToolbarPainter::DrawSpeaker, &ToolbarPainter::DrawWrench,
        &ToolbarPainter::DrawQuestion};
    // A fresh image and painter for each button, so no pen, clip or transform left by one picture
    // reaches the next.
    for (int i = 0; i < kButtons; ++i) {
        QImage big(kButton * kOversample, kButton * kOversample,
                   QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it has to be cleared before anything is blended
        // onto it.
        big.fill(Qt::transparent);
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kOversample, kOversample);
        (this->*pictures[i])(p);
        // Painting must be finished before the image is read for scaling.
        p.end();
        out.drawImage(i * kButton, 0, AreaAverageScale(big, kButton, kButton));
    }
    out.end();
    return strip;
}

// Works on a copy, so the given strip keeps its colours. Without greying it just ensures the
// premultiplied 32-bit format, which the pixel access below relies on.
QImage ToolbarPainter::Flatten(const QImage& pictures, bool greyed) {
    QImage strip = pictures.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!greyed) {
        return strip;
    }
    for (int y = 0; y < strip.height(); ++y) {
        auto* px = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x) {
            const int a = qAlpha(px[x]);
            // Fully transparent pixels stay as they are; the division by alpha below would fail on
            // them.
            if (a == 0) {
                continue;
            }
            // Greyed from the colour itself, not from its premultiplied form.
            const double lum = (0.3 * qRed(px[x]) + 0.59 * qGreen(px[x]) + 0.11 * qBlue(px[x])) / a;
            // Multiplied by alpha again to be premultiplied. White at alpha 128 has lum 1 and
            // gives 0.64 * 128, rounded to 82; the result cannot exceed alpha, as the format
            // demands.
            const int grey = static_cast<int>(std::lround((kGreyBase + kGreyRange * lum) * a));
            px[x] = qRgba(grey, grey, grey, a);
        }
    }
    return strip;
}

// Paints the whole strip anew on every call, as Greyed does; a caller that needs it often should
// keep the result.
QImage ToolbarPainter::Normal() const {
    return Flatten(Pictures(), false);
}

QImage ToolbarPainter::Greyed() const {
    return Flatten(Pictures(), true);
}

// Expects a strip with 32 bits per pixel, as Normal and Greyed return. Pixels are copied
// unchanged, so colours from those strips stay premultiplied by their alpha in the bitmap.
assets::BitmapFile ToolbarPainter::ToBitmap(const QImage& strip) {
    assets::BitmapFile bmp = assets::BitmapFile::Cleared(strip.width(), strip.height(), 32);
    for (int y = 0; y < bmp.height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(strip.constScanLine(y));
        for (int x = 0; x < bmp.width; ++x) {
            bmp.pixels[static_cast<size_t>(y) * bmp.width + x] = in[x];
        }
    }
    return bmp;
}

} // namespace orvi::boards
