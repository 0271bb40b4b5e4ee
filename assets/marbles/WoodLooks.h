#pragma once

#include "MarbleLook.h"

namespace orvi::marbles {

// The marbles of the wooden board: warm, clear glass with cat's eyes, swirls and threads.
class WoodLooks {
public:
    static MarbleLook::Table Make();
};

} // namespace orvi::marbles
