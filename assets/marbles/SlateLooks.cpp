#include "SlateLooks.h"

#include "GraniteLooks.h"

namespace orvi::marbles {

MarbleLook::Table SlateLooks::Make() {
    return GraniteLooks::Make();
}

} // namespace orvi::marbles
