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

// How long a refused request shows on the board.
inline constexpr int32_t kRefusalCueMs = 300;

// The answer on screen to a refused request, on the cell it named: the target a marble could
// not reach, or the marble a joker could not recolour. Sound may be off; the cue is always shown.
struct RefusalCue {
    CellPos cell{-1, -1}; // off the board while no cue runs
    bool onGem = false;
    int64_t startMs = 0;
    int32_t elapsedMs = 0; // as of the last tick

    bool Running() const { return cell.x >= 0 && cell.y >= 0; }
    // From 1 at the refusal down to 0 when the cue ends.
    float Strength() const {
        return Running() ? 1.0f - static_cast<float>(elapsedMs) / kRefusalCueMs : 0.0f;
    }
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
    RefusalCue refusal;
};

} // namespace orvi
