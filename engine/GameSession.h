#pragma once

#include "GameBoard.h"
#include "GameOutside.h"
#include "GemAnimator.h"
#include "SavedGameSlot.h"
#include "TurnState.h"
#include "ViewLayout.h"

#include <cstdint>
#include <optional>

namespace orvi {

// The shortest time between two ticks.
inline constexpr int kTickFloorMs = 15;

// One running game as the view holds it: the board, the gem records, the turn state and the
// layout, advanced by the tick and by pointer input, talking to the world through GameOutside.
class GameSession {
public:
    explicit GameSession(GameOutside& outside);

    // First initialisation: settings, the saved game or a new one, then the board slides in.
    void StartGame();
    // The periodic timer's call: runs the tick at most every 15 ms; true when it ticked (the
    // caller then repaints, and stops the timer once the game is over).
    bool OnTimer();
    // Advances the turn by one step.
    void Tick();
    // Milliseconds from `nowMs` until the next tick is worth running: at the floor, or later
    // while only a bouncing selection moves, when its picture next changes; 0 means now.
    int64_t MsUntilTickDue(int64_t nowMs) const;
    // Milliseconds from `nowMs` until OnTimer would tick, the floor alone; 0 when it would now.
    int64_t MsUntilTickAllowed(int64_t nowMs) const;
    // True when nothing changes until the player does something: Idle with no swaying hint.
    bool SleepsUntilInput() const;
    // Whether the hint that a joker can be played is shown: no preview and a joker that helps.
    bool JokerHintShowing() const;

    // The new-game command: the gems fly off and a game with the pending parameters starts.
    void RequestNewGame();
    // New parameters from a game-type command or the options dialog; the game restarts.
    void ApplyGameParameters(const GameParameters& parameters);
    // Takes the last move and its spawn back, once.
    void Undo();
    // Whether the undo command can act now.
    bool CanUndo() const;
    // Sound on or off; switched off, the sound playing stops at once.
    void SetSoundOn(bool on);
    // Hints on or off; switched on, the preview of the next gems shows at once, fully.
    void SetHintsOn(bool on);
    // The preview shows the queue as it is now.
    void RefreshPreview();
    // Whether the next gems are shown at all.
    bool PreviewShown() const;

    // The pointer moved to a point of the client area.
    void OnPointerMove(int32_t px, int32_t py);
    // The left button went down: select a gem or send the selected one to a free cell.
    void OnLeftClick(int32_t px, int32_t py);
    // The right button went down: spend a joker on the hovered gem.
    void OnRightClick();

    // Hovers a cell as the pointer would over its tile: its resting gem lights up, or, with no
    // gem to light, the cell becomes the target of the next activation.
    void HoverCell(CellPos cell);
    // What a left click does where the hover is: select, reselect, send or refuse.
    void ActivateHovered();
    // What a right click does where the hover is: spend a joker on the hovered gem.
    void JokerOnHovered();
    // Hovers the cell, then activates it.
    void ActivateCell(CellPos cell);
    // Hovers the cell, then spends a joker on its gem.
    void JokerOnCell(CellPos cell);
    // Puts the selected gem down again, back to Idle; false when none was selected.
    bool PutDownSelected();

    // Writes the game in progress for the next run, or removes a finished one; nothing before
    // the game has started.
    SaveResult SaveProgress();
    // The same, when the program ends; true when it was done.
    bool SaveOnExit();

    // The client area is now `cx` by `cy`: the layout's scale and picture size follow it.
    void SetClientSize(int32_t cx, int32_t cy);
    // The pictures of the layout are ready, the board's `pictureHeight` high: a board not yet
    // shown waits that far below its place, to slide in from there.
    void PlaceUnshownBoard(int32_t pictureHeight);
    // Places every record and every screen waypoint again after the layout changed.
    void RelayoutGems();
    GemAnimator Animator();

    GameBoard board;
    GemList gems;
    TurnState turn;
    ViewLayout layout;

private:
    void Play(Sound sound);
    void StartPhase(TurnPhase phase);
    void SpawnAndDrop();
    void RemoveOrSpawn();
    void StartRemoving();
    void NewGameFromPending();
    bool FadePreviewIn();
    bool FadePreviewOut();
    void ClearHover();
    // Answers a refused request, with its sound and its cue on the cell.
    void Refuse(CellPos cell, bool onGem);
    void StepRefusalCue(int64_t nowMs);
    bool HoverGemAt(CellPos cell);
    std::optional<int64_t> BounceRedrawAt() const;
    std::optional<int64_t> LiftEndAt() const;
    void KeepMovingGemOnItsRoute();

    void TickGemMoving(float dt);
    void TickRemoving();
    void TickDropping();
    void TickPreviewIn();
    void TickPreviewOut();
    void TickBoardIn();
    void TickBoardOut();
    void TickFlyIn();
    void TickFlyOut();
    void TickUndoLift();
    void TickUndoReturn(float dt);

    GameOutside& outside_;
    SavedGameSlot savedGame_;
    bool tickClockStarted_ = false;
    int64_t tickClock_ = 0;
    bool timerClockStarted_ = false;
    int64_t timerClock_ = 0;
};

} // namespace orvi
