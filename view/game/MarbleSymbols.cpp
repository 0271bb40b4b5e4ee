/*
 * Holds a table of symbols, built at compile time from discs and polygons, and turns an entry into
 * a QPainterPath on request. Of picks the entry for a look, and Outline goes through its pieces in
 * order, adding or cutting each one from the shape so far. The geometry is worked at a thousand
 * times its stored size and scaled back at the end. Nothing is cached, so every call to Outline
 * does the path work again.
 */
#include "MarbleSymbols.h"

#include <QPolygonF>
#include <QTransform>
#include <initializer_list>

namespace orvi {

namespace {

using Point = MarbleSymbols::Point;
using Piece = MarbleSymbols::Piece;
using Symbol = MarbleSymbols::Symbol;

constexpr Piece Disc(float x, float y, float r) {
    Piece p;
    p.disc = true;
    p.centre = {x, y};
    p.radius = r;
    return p;
}

// Differs from a disc only in its flag. It cuts from the pieces listed before it, so a hole placed
// first would cut from nothing.
constexpr Piece Hole(float x, float y, float r) {
    Piece p = Disc(x, y, r);
    p.cut = true;
    return p;
}

// Takes at most kMostCorners corners, which the plus and the saltire use up with 12 each. As
// kSymbols is constexpr, one corner more would index past the array during constant evaluation and
// fail to compile.
constexpr Piece Polygon(std::initializer_list<Point> corners) {
    Piece p;
    for (const Point& c : corners) {
        p.corners[static_cast<size_t>(p.cornerCount++)] = c;
    }
    return p;
}

// Takes at most four pieces, the number the club has; a fifth would stop the build in the same
// way. Pieces keep their listed order, which Outline relies on.
constexpr Symbol Make(const char* name, std::initializer_list<Piece> pieces) {
    Symbol s;
    s.name = name;
    for (const Piece& p : pieces) {
        s.pieces[static_cast<size_t>(s.pieceCount++)] = p;
    }
    return s;
}

// The looks the shorter games play with come first and get the plainest shapes.
constexpr std::array<Symbol, MarbleSymbols::kCount> kSymbols = {
    Make("ring", {Disc(0, 0, 1.0f), Hole(0, 0, 0.54f)}),
    Make("triangle", {Polygon({{0, -0.95f}, {1.0f, 0.8f}, {-1.0f, 0.8f}})}),
    Make("square", {Polygon({{-0.8f, -0.8f}, {0.8f, -0.8f}, {0.8f, 0.8f}, {-0.8f, 0.8f}})}),
    Make("plus", {Polygon({{-0.27f, -1},
                           {0.27f, -1},
                           {0.27f, -0.27f},
                           {1, -0.27f},
                           {1, 0.27f},
                           {0.27f, 0.27f},
                           {0.27f, 1},
                           {-0.27f, 1},
                           {-0.27f, 0.27f},
                           {-1, 0.27f},
                           {-1, -0.27f},
                           {-0.27f, -0.27f}})}),
    Make("star", {Polygon({{0.0f, -1.0f},
                           {0.265f, -0.364f},
                           {0.951f, -0.309f},
                           {0.428f, 0.139f},
                           {0.588f, 0.809f},
                           {0.0f, 0.45f},
                           {-0.588f, 0.809f},
                           {-0.428f, 0.139f},
                           {-0.951f, -0.309f},
                           {-0.265f, -0.364f}})}),
    Make("diamond", {Polygon({{0, -1}, {0.66f, 0}, {0, 1}, {-0.66f, 0}})}),
    Make("saltire", {Polygon({{0.613f, -1.0f},
                              {1.0f, -0.613f},
                              {0.386f, 0.0f},
                              {1.0f, 0.613f},
                              {0.613f, 1.0f},
                              {0.0f, 0.386f},
                              {-0.613f, 1.0f},
                              {-1.0f, 0.613f},
                              {-0.386f, 0.0f},
                              {-1.0f, -0.613f},
                              {-0.613f, -1.0f},
                              {0.0f, -0.386f}})}),
    // Two lobes and the point below, whose sides meet the lobes where they touch them.
    Make("heart", {Disc(-0.46f, -0.36f, 0.52f), Disc(0.46f, -0.36f, 0.52f),
                   Polygon({{-0.93f, -0.14f}, {0.93f, -0.14f}, {0, 0.95f}})}),
    Make("crescent", {Disc(0, 0, 1.0f), Hole(0.48f, -0.22f, 0.78f)}),
    // The sides run from the tip along the tangents of the round end.
    Make("drop", {Disc(0, 0.42f, 0.58f), Polygon({{0, -1}, {0.529f, 0.183f}, {-0.529f, 0.183f}})}),
    Make("arrow", {Polygon({{0, -1},
                            {0.95f, -0.02f},
                            {0.34f, -0.02f},
                            {0.34f, 1},
                            {-0.34f, 1},
                            {-0.34f, -0.02f},
                            {-0.95f, -0.02f}})}),
    Make("lightning", {Polygon({{-0.12f, -1},
                                {0.62f, -1},
                                {0.22f, -0.22f},
                                {0.66f, -0.22f},
                                {-0.42f, 1},
                                {-0.12f, 0.16f},
                                {-0.6f, 0.16f}})}),
    Make("club", {Disc(0, -0.52f, 0.44f), Disc(-0.54f, 0.14f, 0.44f), Disc(0.54f, 0.14f, 0.44f),
                  Polygon({{0, -0.1f}, {0.36f, 1}, {-0.36f, 1}})}),
    Make("bars", {Polygon({{-0.95f, -0.85f}, {0.95f, -0.85f}, {0.95f, -0.25f}, {-0.95f, -0.25f}}),
                  Polygon({{-0.95f, 0.25f}, {0.95f, 0.25f}, {0.95f, 0.85f}, {-0.95f, 0.85f}})}),
    Make("chevron",
         {Polygon(
             {{-1, -0.85f}, {-0.42f, -0.85f}, {0, 0.02f}, {0.42f, -0.85f}, {1, -0.85f}, {0, 1}})}),
    Make("hourglass",
         {Polygon({{-0.85f, -1}, {0.85f, -1}, {0.12f, 0}, {0.85f, 1}, {-0.85f, 1}, {-0.12f, 0}})}),
};

// Has static lifetime so that Of can return a reference to it; its pieceCount of 0 makes Outline's
// loop do nothing.
const Symbol kNoSymbol{};

// Adding and cutting turn the discs' curves into lines as fine as the coordinates they are
// given in: they are worked in this many units to the square's half side.
constexpr double kWorkUnits = 1000;

// Gives the plain shape of one piece in work units and ignores the cut flag, which Outline
// applies. The ring's hole of radius 0.54, for example, becomes a circle of radius 540.
QPainterPath PieceOutline(const Piece& piece) {
    QPainterPath path;
    if (piece.disc) {
        path.addEllipse(QPointF(piece.centre.x, piece.centre.y) * kWorkUnits,
                        piece.radius * kWorkUnits, piece.radius * kWorkUnits);
        return path;
    }
    QPolygonF corners;
    for (int i = 0; i < piece.cornerCount; ++i) {
        const Point& c = piece.corners[static_cast<size_t>(i)];
        corners << QPointF(c.x, c.y) * kWorkUnits;
    }
    path.addPolygon(corners);
    // addPolygon leaves the path open when the last corner differs from the first, as it does
    // throughout the table; this adds the missing side.
    path.closeSubpath();
    return path;
}

} // namespace

// The range is tested before the cast, since a negative look turned into size_t would become a
// huge index. With kCount at 16, looks -1 and 16 both give the empty symbol.
const Symbol& MarbleSymbols::Of(int look) {
    return look >= 0 && look < kCount ? kSymbols[static_cast<size_t>(look)] : kNoSymbol;
}

QPainterPath MarbleSymbols::Outline(int look) {
    const Symbol& symbol = Of(look);
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    for (int i = 0; i < symbol.pieceCount; ++i) {
        const Piece& piece = symbol.pieces[static_cast<size_t>(i)];
        // The order matters: the crescent starts as a disc of radius 1000 about the middle, and
        // then loses a disc of radius 780 centred at (480, -220). A piece added after a hole could
        // fill part of it again.
        shape =
            piece.cut ? shape.subtracted(PieceOutline(piece)) : shape.united(PieceOutline(piece));
    }
    // Overlapping parts are merged while the shape is still large, and only then is it scaled
    // back, so that a corner at (1000, 800) returns to (1, 0.8). Scaling first would have the
    // merging done on coordinates no bigger than 1, with coarser curves.
    return QTransform::fromScale(1 / kWorkUnits, 1 / kWorkUnits).map(shape.simplified());
}

} // namespace orvi
