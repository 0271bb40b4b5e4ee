#pragma once

#include "GameType.h"

#include <cstdint>

namespace orvi {

// The five numbers that make a game, plus the points per joker: one value for every place that
// sets up, stores, classifies or restarts a game.
struct GameParameters {
    static constexpr int32_t kDefaultJokerStep = 50;

    int32_t boardSize = 9; // cells per board side
    int32_t gemTypes = 7;  // gem kinds in play
    int32_t addCount = 3;  // gems added per turn
    int32_t lineSize = 5;  // shortest run that is removed
    int32_t jokerStep = kDefaultJokerStep;
    bool hard = false;

    // Whether the rules are defined for these values (board 5..15, 1..16 looks, add and
    // line at least 1, a positive joker step).
    bool Valid() const;
    // Whether a game of these values is worth starting, as the saved game and the settings
    // take them: valid, and no turn adds more gems than one row of the board holds. More would
    // fill the board within a turn or two, and a stored count out of all proportion would give
    // a game that is over before it begins.
    bool Playable() const;

    bool operator==(const GameParameters&) const = default;
};

// The game type that the parameters make; the joker step plays no part in it.
GameType ClassifyParameters(const GameParameters& parameters);

} // namespace orvi
