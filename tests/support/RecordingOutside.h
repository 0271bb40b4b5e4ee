#pragma once

#include "GameOutside.h"
#include "GameSession.h"
#include "GemGeometry.h"

#include <functional>
#include <string>
#include <vector>

namespace orvi::test {

// Stands in for the view: a clock the test moves, and a log of everything the game asked for.
class RecordingOutside final : public GameOutside {
public:
    int64_t NowMs() override { return now; }
    void PlayEffect(Sound sound, bool loop) override {
        sounds.push_back(sound);
        loops.push_back(loop);
    }
    // A stop takes its place in both logs, so that `loops[i]` stays the flag of `sounds[i]`.
    void StopSounds() override {
        sounds.push_back(kStopped);
        loops.push_back(false);
    }
    void Pause(int milliseconds) override {
        pauses.push_back(milliseconds);
        now += milliseconds;
    }
    StartSettings ReadStartSettings() override { return settings; }
    void StoreGameParameters(const GameParameters& p) override { stored.push_back(p); }
    std::string SavedGamePath() override { return savePath; }
    void TurnSettled() override {
        settledPhases.push_back(session != nullptr ? session->turn.phase : TurnPhase::Idle);
        if (session != nullptr) {
            session->SaveProgress();
        }
    }
    void GameOver(int32_t score) override {
        gameOvers.push_back(score);
        if (onGameOver) {
            onGameOver();
        }
    }
    void RebuildViewAssets(int32_t cx, int32_t cy, bool force) override {
        rebuilds.push_back({cx, cy, force});
        if (session != nullptr) {
            session->RelayoutGems();
        }
    }
    std::optional<CellPos> PickCell(PixelPoint p) override {
        if (session == nullptr) {
            return std::nullopt;
        }
        const int n = session->board.params.boardSize;
        for (int x = 0; x < n; ++x) {
            for (int y = 0; y < n; ++y) {
                CGem g = CGem::AtCell(0, {x, y}, AnimState::Resting);
                PlaceGem(g, n, session->layout.viewScale);
                if (p.x >= g.left && p.x < g.left + g.size && p.y >= g.top &&
                    p.y < g.top + g.size) {
                    return CellPos{x, y};
                }
            }
        }
        return std::nullopt;
    }
    std::optional<PixelPoint> CellAnchor(CellPos c) override {
        if (session == nullptr) {
            return std::nullopt;
        }
        CGem g = CGem::AtCell(0, c, AnimState::Resting);
        PlaceGem(g, session->board.params.boardSize, session->layout.viewScale);
        return PixelPoint{g.left + g.size / 2, g.top + g.size / 2};
    }

    // Stands for a StopSounds call in the sound log.
    static constexpr Sound kStopped = static_cast<Sound>(0);

    struct Rebuild {
        int32_t cx, cy;
        bool force;
    };

    int64_t now = 100000;
    StartSettings settings;
    std::string savePath;
    GameSession* session = nullptr;
    std::function<void()> onGameOver; // what the flow after a game would do, if anything
    std::vector<Sound> sounds;
    std::vector<bool> loops;
    std::vector<int> pauses;
    std::vector<GameParameters> stored;
    std::vector<int32_t> gameOvers;
    std::vector<TurnPhase> settledPhases; // the phase at each TurnSettled call
    std::vector<Rebuild> rebuilds;
};

} // namespace orvi::test
