#pragma once

#include "StereoBuffer.h"

#include <optional>

namespace orvi::audio {

// The music of a game that found no place in the table: a slow, wistful piece in A minor
// (eight bars at 65 beats a minute, about half a minute) whose last bar turns back to the first.
// Form A A' B A'': a sighing motif, its answer, a brief turn to the major, the motif again.
class WistfulTheme {
public:
    // The finished loop, or nothing when a part is mis-written.
    static std::optional<StereoBuffer> Render();
};

} // namespace orvi::audio
