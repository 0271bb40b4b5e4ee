#include "WoodLooks.h"

#include "GraniteLooks.h"

namespace orvi::marbles {

MarbleLook::Table WoodLooks::Make() {
    return GraniteLooks::Make();
}

} // namespace orvi::marbles
