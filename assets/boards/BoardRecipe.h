#pragma once

#include "TileTexture.h"

#include <memory>
#include <string_view>

namespace orvi::boards {

// How a board's tiles take the light: the shape of their edges and the shine of their faces.
struct BoardFinish {
    double bevelShare = 0;  // the edge's width, as a share of the tile width
    bool chamfered = false; // a flat bevel at half a right angle rather than a rounded edge
    // A broad sheen over the face, a sharper one of its polish, glints on the edges and on the
    // flakes the material holds (as strengths and the powers that narrow them).
    int sheenPower = 1;
    double sheenStrength = 0;
    int polishPower = 1;
    double polishStrength = 0;
    int glintPower = 1;
    double glintStrength = 0;
    int flakePower = 1;
    double flakeStrength = 0;
    Colour shineTint = {1, 1, 1};
};

// The floor the tiles stand on, dark in the gaps between them and lit for a while round the
// board before it falls into the black surround.
struct BoardFloor {
    Colour plain;          // a floor of one colour, when it is not cut from the tiles' material
    bool textured = false; // cut from the tiles' material, as this slab of it
    Slab slab;
    double reach = 0; // how far from the nearest tile light falls on it, in cell sizes
    // When above 0, light falls on it instead as far as this from the board's outline, in
    // design units, so that it frames the board alike at every board size.
    double frameReach = 0;
    double borderFade = 0; // design units inside the picture's border over which it darkens
};

// Everything a theme's board is made of, for one board size: the tiles' material, their finish
// and the floor. The light, the tiles' shape and the gaps are the same in every theme.
class BoardRecipe {
public:
    // The recipe of a theme of kThemes; any other name gives granite.
    static BoardRecipe For(std::string_view theme, int boardSize);

    const TileTexture& Tiles() const { return *tiles_; }
    const BoardFinish& Finish() const { return finish_; }
    const BoardFloor& Floor() const { return floor_; }

    // What a recipe is put together from.
    struct Parts {
        std::unique_ptr<TileTexture> tiles;
        BoardFinish finish;
        BoardFloor floor;
    };

private:
    explicit BoardRecipe(Parts parts);

    std::unique_ptr<TileTexture> tiles_;
    BoardFinish finish_;
    BoardFloor floor_;
};

} // namespace orvi::boards
