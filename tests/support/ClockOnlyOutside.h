#pragma once

#include "GameOutside.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvi::test {

// Stands in for the view where the game needs nothing of the world but a clock the test moves:
// no sounds, no settings, no pictures, no saved game.
class ClockOnlyOutside final : public GameOutside {
public:
    int64_t NowMs() override { return now; }
    void PlayEffect(Sound, bool) override {}
    void StopSounds() override {}
    void Pause(int milliseconds) override { now += milliseconds; }
    StartSettings ReadStartSettings() override { return {}; }
    void StoreGameParameters(const GameParameters&) override {}
    std::string SavedGamePath() override { return {}; }
    void GameOver(int32_t) override {}
    void RebuildViewAssets(int32_t, int32_t, bool) override {}
    std::optional<CellPos> PickCell(PixelPoint) override { return std::nullopt; }
    std::optional<PixelPoint> CellAnchor(CellPos) override { return std::nullopt; }

    int64_t now = 100000;
};

} // namespace orvi::test
