#pragma once

#include <cstdint>

namespace orvi {

// The game types; each keeps its own high-score table.
enum class GameType : int32_t {
    SixKinds = 0,
    Standard = 1,
    Hard = 2,
    Small = 3,
    Large = 4,
    Custom = 5,
};
inline constexpr int kGameTypeCount = 6;

} // namespace orvi
