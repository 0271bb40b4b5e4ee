/*
 * Draws uniform integers from 0 to kRandomMax; seeding twice within one second repeats the
 * sequence.
 */
#include "RandomSource.h"

#include <ctime>

namespace orvi {

int32_t TimeSeededRandom::NextRandom() {
    return std::uniform_int_distribution<int32_t>(0, kRandomMax)(engine_);
}

void TimeSeededRandom::Seed() {
    engine_.seed(static_cast<std::mt19937::result_type>(std::time(nullptr)));
}

} // namespace orvi
