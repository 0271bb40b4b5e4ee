#pragma once

#include "GameParameters.h"
#include "Gem.h"

#include <cstdint>
#include <vector>

namespace orvi {

enum class TurnPhase : int32_t {
    Idle = 0,
    AwaitTarget = 1,
    GemMoving = 2,
    Removing = 3,
    Dropping = 4,
    PreviewIn = 5,
    PreviewOut = 6,
    BoardIn = 7,
    BoardOut = 8,
    FlyIn = 9,
    FlyOut = 10,
    GameOver = 11,
    UndoLift = 12,
    UndoReturn = 13,
};

// The turn fields the view keeps beside the board: phase and its clock, the board slide, the
// preview of the next gems, the parameters of the next game and the travel of a moving gem.
struct TurnState {
    TurnPhase phase = TurnPhase::Idle;
    float elapsed = 0;
    float duration = 0;
    int32_t slideOffset = -1;
    float previewAlpha = 0;
    std::vector<int32_t> preview;
    GameParameters pending;
    uint8_t bounceUp = 0;
    int32_t waypointTop = 0;
    int32_t waypointSize = 0;
    ScreenRoute screenRoute;
    ScreenRoute savedRoute;
    // The cells the screen route was built from, which its waypoints' indices name; an undo
    // travels them backwards.
    CellList routeCells;
    bool soundOn = false;
    bool hintsOn = false;
};

} // namespace orvi
