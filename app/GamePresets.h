#pragma once

#include "GameParameters.h"
#include "ModuleIds.h"

#include <array>
#include <optional>

namespace orvi {

// One preset game type: the command that starts it and the game it makes.
struct GamePreset {
    int command;
    int32_t boardSize;
    int32_t gemTypes;
    int32_t addCount;
    int32_t lineSize;
    bool hard;
    GameType type;

    // The preset's parameters, with the joker step of the game being left.
    GameParameters Parameters(int32_t jokerStep) const {
        return {boardSize, gemTypes, addCount, lineSize, jokerStep, hard};
    }
};

inline constexpr std::array<GamePreset, 5> kGamePresets = {{
    {lang::cmd::kSixKindsGame, 9, 6, 3, 5, false, GameType::SixKinds},
    {lang::cmd::kStandardGame, 9, 7, 3, 5, false, GameType::Standard},
    {lang::cmd::kHardGame, 9, 7, 3, 5, true, GameType::Hard},
    {lang::cmd::kSmallGame, 5, 7, 2, 3, false, GameType::Small},
    {lang::cmd::kLargeGame, 15, 7, 3, 5, false, GameType::Large},
}};

// The preset a command starts, if it is a preset command.
inline std::optional<GamePreset> PresetOfCommand(int command) {
    for (const GamePreset& preset : kGamePresets) {
        if (preset.command == command) {
            return preset;
        }
    }
    return std::nullopt;
}

} // namespace orvi
