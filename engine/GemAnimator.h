#pragma once

#include "CellPos.h"
#include "Gem.h"
#include "TurnState.h"

#include <cstdint>
#include <optional>

namespace orvi {

// The step, in seconds, that the animations take for a span of whole milliseconds.
inline float StepSeconds(int64_t ms) {
    return static_cast<float>(ms) / 1000.0f;
}

// The selected gem's breathing at one moment: its scale and whether it is growing.
struct Bounce {
    float scale = 1.0f;
    bool rising = false;
};

// The breathing `dt` seconds later: the scale moves at a steady rate and turns at 0.9 and 1.1.
Bounce BounceAfter(Bounce from, float dt);

// The fewest whole milliseconds of breathing, from 1 up to `capMs`, after which a gem picture
// `extent` pixels wide is drawn at another height or turns at a limit.
int MsUntilBounceRedraw(Bounce from, int extent, int capMs);

// The whole milliseconds from `elapsed` seconds into an undo's lift until the lift ends, once
// every gem it lifts (the records in state Spawned, as last stepped) lies wholly above the
// picture: from then on nothing of it shows. None while one of them still shows.
std::optional<int64_t> MsUntilHiddenLiftEnds(const GemList& gems, float elapsed, int boardSize,
                                             float viewScale);

// The animation steps of the gem list, over the turn state's clock and the view's scale.
// A light view over state owned elsewhere; make one where it is needed.
class GemAnimator {
public:
    GemAnimator(GemList& gems, TurnState& turn, int boardSize, float viewScale, int pictureWidth)
        : gems_(gems), turn_(turn), boardSize_(boardSize), viewScale_(viewScale),
          pictureWidth_(pictureWidth) {}

    // Places one record on its cell.
    void PlaceGem(CGem& gem) const;
    // Places every record on its cell.
    void LayoutGemList();
    // Orders the list by top, so gems further back are drawn first.
    void SortGemList();
    // Turns the board's cell route into the screen route and its saved copy for undo.
    void BuildScreenRoute(const CellList& route);

    // The selected gem breathes between 0.9 and 1.1 of its size.
    void StepBounce(float dt);
    // Carries the moving gem towards the next waypoint; true while waypoints remain.
    bool StepMove(float dt);
    // Fades the removed gems and drops them at the end; true while the fade runs.
    bool StepVanish();
    // Drops the new gems onto their cells; true while they fall.
    bool StepDrop();
    // Lifts the gems taken back by undo out of the picture; true while they rise.
    bool StepLift();
    // Flies every gem in from, or out to, the sides; true while the flight runs.
    bool StepFly(bool inward);

private:
    int LowestSpawnedTop();

    GemList& gems_;
    TurnState& turn_;
    int boardSize_;
    float viewScale_;
    int pictureWidth_;
};

} // namespace orvi
