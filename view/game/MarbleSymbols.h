#pragma once

#include <QPainterPath>
#include <array>

namespace orvi {

// The symbol each look carries, so that players who cannot tell the colours apart tell the
// marbles apart by shape. Every symbol is a bold silhouette in a square from -1 to 1 (y pointing
// down), made of discs and polygons that are added or cut away: shapes with few, large parts
// stay apart even a dozen pixels wide.
class MarbleSymbols {
public:
    static constexpr int kCount = 16;
    static constexpr int kMostCorners = 12;

    struct Point {
        float x = 0;
        float y = 0;
    };
    // A disc (centre and radius) or a polygon (its corners), added to the symbol or cut from it.
    struct Piece {
        bool disc = false;
        bool cut = false;
        Point centre;
        float radius = 0;
        int cornerCount = 0;
        std::array<Point, kMostCorners> corners{};
    };
    struct Symbol {
        const char* name = "";
        int pieceCount = 0;
        std::array<Piece, 4> pieces{};
    };

    // The symbol of a look (0 to 15); the empty symbol for any other number.
    static const Symbol& Of(int look);
    // The symbol's outline in its square; empty for a look without one.
    static QPainterPath Outline(int look);
};

} // namespace orvi
