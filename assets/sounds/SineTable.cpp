/*
 * Tabulates one sine cycle plus a closing point, which interpolation reads after the last index.
 */
#include "SineTable.h"

#include <numbers>

namespace orvi::audio {

SineTable::SineTable() {
    for (std::size_t i = 0; i <= kSize; ++i) {
        table[i] = std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / kSize);
    }
}

} // namespace orvi::audio
