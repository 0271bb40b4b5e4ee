#pragma once

#include "MarbleLook.h"

namespace orvi::marbles {

// The marbles of the granite board: glass of every kind, and a few of porcelain.
class GraniteLooks {
public:
    static MarbleLook::Table Make();
};

} // namespace orvi::marbles
