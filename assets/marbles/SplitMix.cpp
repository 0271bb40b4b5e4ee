/*
 * Steps a 64-bit counter by a fixed odd constant and scrambles each value, so the seed alone
 * decides the sequence.
 */
#include "SplitMix.h"

namespace orvi::marbles {

namespace {
constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ULL;
constexpr int kMantissaBits = 53;
} // namespace

uint64_t SplitMix::Mix(uint64_t v) {
    v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ULL;
    v = (v ^ (v >> 27)) * 0x94D049BB133111EBULL;
    return v ^ (v >> 31);
}

uint64_t SplitMix::Next() {
    state_ += kGolden;
    return Mix(state_);
}

double SplitMix::Uniform() {
    // Keeps the top 53 bits, which a double holds exactly.
    return static_cast<double>(Next() >> (64 - kMantissaBits)) /
           static_cast<double>(1ULL << kMantissaBits);
}

} // namespace orvi::marbles
