#include "BoardRecipe.h"

#include "GraniteTexture.h"
#include "SlateTexture.h"
#include "WoodTexture.h"

#include <utility>

namespace orvi::boards {

namespace {

constexpr uint32_t kGraniteSeed = 0x6A7E1D05u;
constexpr uint32_t kSlateSeed = 0x51A7E0C3u;
constexpr uint32_t kWoodSeed = 0x0AC0FFEEu;

// Crystals per tile side: constant per tile in principle, a little coarser on the big boards so
// that the grain stays readable on their small tiles.
double CrystalsPerTile(int boardSize) {
    return 30.0 - 0.6 * boardSize;
}

// Polished granite: rounded edges with sharp glints, a high polish and glittering mica, on a
// plain dark floor that is lit only just round the board.
BoardRecipe::Parts Granite(int boardSize) {
    BoardFinish finish;
    finish.bevelShare = 0.085;
    finish.sheenPower = 9;
    finish.sheenStrength = 0.1;
    finish.polishPower = 48;
    finish.polishStrength = 0.07;
    finish.glintPower = 64;
    finish.glintStrength = 0.32;
    finish.flakePower = 3;
    finish.flakeStrength = 0.42;
    finish.shineTint = {1.0, 0.98, 0.95};
    BoardFloor floor;
    floor.plain = {0.13, 0.125, 0.12};
    floor.reach = 0.1;
    return {std::make_unique<GraniteTexture>(kGraniteSeed + boardSize, CrystalsPerTile(boardSize)),
            finish, floor};
}

// Cleft slate: narrow crisp chamfers, a soft satin sheen, no polish; the floor is a darker
// slate that spreads round the board as a frame.
BoardRecipe::Parts Slate(int boardSize) {
    BoardFinish finish;
    finish.bevelShare = 0.055;
    finish.chamfered = true;
    finish.sheenPower = 5;
    finish.sheenStrength = 0.07;
    finish.polishPower = 20;
    finish.polishStrength = 0.025;
    finish.glintPower = 40;
    finish.glintStrength = 0.2;
    finish.flakePower = 6;
    finish.flakeStrength = 0.22;
    finish.shineTint = {0.93, 0.97, 1.0};
    BoardFloor floor;
    floor.textured = true;
    floor.slab.tone = 0.52;
    floor.slab.offsetU = 37.0;
    floor.slab.offsetV = 11.0;
    floor.frameReach = 130.0;
    floor.borderFade = 60.0;
    return {std::make_unique<SlateTexture>(kSlateSeed + boardSize), finish, floor};
}

// Varnished parquet: chamfered blocks with a warm sheen; the floor is a darker wood whose
// boards run across the picture and frame the board.
BoardRecipe::Parts Wood(int boardSize) {
    BoardFinish finish;
    finish.bevelShare = 0.065;
    finish.chamfered = true;
    finish.sheenPower = 7;
    finish.sheenStrength = 0.09;
    finish.polishPower = 36;
    finish.polishStrength = 0.06;
    finish.glintPower = 48;
    finish.glintStrength = 0.24;
    finish.shineTint = {1.0, 0.94, 0.84};
    BoardFloor floor;
    floor.textured = true;
    floor.slab.tone = 0.46;
    floor.slab.warmth = -0.08;
    floor.slab.offsetU = 53.0;
    floor.frameReach = 130.0;
    floor.borderFade = 60.0;
    return {std::make_unique<WoodTexture>(kWoodSeed + boardSize), finish, floor};
}

} // namespace

BoardRecipe::BoardRecipe(Parts parts)
    : tiles_(std::move(parts.tiles)), finish_(parts.finish), floor_(parts.floor) {}

BoardRecipe BoardRecipe::For(std::string_view theme, int boardSize) {
    if (theme == "slate") {
        return BoardRecipe(Slate(boardSize));
    }
    if (theme == "wood") {
        return BoardRecipe(Wood(boardSize));
    }
    return BoardRecipe(Granite(boardSize));
}

} // namespace orvi::boards
