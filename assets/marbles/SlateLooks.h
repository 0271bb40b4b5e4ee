#pragma once

#include "MarbleLook.h"

namespace orvi::marbles {

// The marbles of the slate board: polished stones, each told apart by its colour and its figure.
class SlateLooks {
public:
    static MarbleLook::Table Make();
};

} // namespace orvi::marbles
