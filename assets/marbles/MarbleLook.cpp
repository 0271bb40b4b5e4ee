/*
 * Builds all three theme tables on the first call and returns references that last until the
 * program ends; an unknown theme gets granite.
 */
#include "MarbleLook.h"

#include "GraniteLooks.h"
#include "SlateLooks.h"
#include "WoodLooks.h"

namespace orvi::marbles {

const MarbleLook& MarbleLook::ForLook(std::string_view theme, int look) {
    static const Table granite = GraniteLooks::Make();
    static const Table slate = SlateLooks::Make();
    static const Table wood = WoodLooks::Make();
    const Table& table = theme == "slate" ? slate : theme == "wood" ? wood : granite;
    // Wraps round: 16 gives look 0, -1 gives 15.
    return table[static_cast<size_t>(look) % kLooks];
}

} // namespace orvi::marbles
