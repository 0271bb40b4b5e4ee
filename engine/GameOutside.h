#pragma once

#include "CellPos.h"
#include "GameBoard.h"
#include "Sound.h"
#include "ViewLayout.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvi {

// What the settings file says about the game at start-up.
struct StartSettings {
    bool soundOn = true;
    bool hintsOn = true;
    GameParameters parameters;
};

// Everything the game asks of the world around it. The view connects the real clock, sounds,
// settings and dialogs; tests connect recording fakes.
class GameOutside {
public:
    virtual ~GameOutside() = default;

    // Milliseconds of the process's running time.
    virtual int64_t NowMs() = 0;
    // Starts a sound asynchronously, stopping the one playing; the game checks the sound
    // setting before it calls.
    virtual void PlayEffect(Sound sound, bool loop) = 0;
    // Stops whatever sound is playing.
    virtual void StopSounds() = 0;
    // Blocks the caller for a moment, so that a move's sound leads its travel.
    virtual void Pause(int milliseconds) = 0;

    // Sound, hints and the first game's parameters from the settings.
    virtual StartSettings ReadStartSettings() = 0;
    // Stores the parameters of the next game, so the next start uses them.
    virtual void StoreGameParameters(const GameParameters& parameters) = 0;
    // Where the game in progress is kept between runs.
    virtual std::string SavedGamePath() = 0;

    // A turn has come to rest (Idle, or the game is over): a good moment to keep the game.
    virtual void TurnSettled() {}
    // The game is over with this score; handled before the tick goes on, and before the
    // TurnSettled that removes the finished game's file, which the handler may call first
    // once it has kept what it needs.
    virtual void GameOver(int32_t score) = 0;
    // Recomputes the layout and every size-dependent picture, e.g. for a new board size.
    virtual void RebuildViewAssets(int32_t clientWidth, int32_t clientHeight, bool force) = 0;
    // The cell under a point of the board picture, if any.
    virtual std::optional<CellPos> PickCell(PixelPoint picturePoint) = 0;
    // A point of the board picture on the cell's tile, which PickCell names that cell; none
    // while there is no picture.
    virtual std::optional<PixelPoint> CellAnchor(CellPos cell) = 0;
};

} // namespace orvi
