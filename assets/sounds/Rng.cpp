/*
 * Makes repeatable pseudo-random numbers from a single 64-bit state, which each draw advances, so
 * the order of draws matters as much as the seed.
 */
#include "Rng.h"

namespace orvi::audio {

namespace {
constexpr std::uint64_t kZeroSeedReplacement = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t kMultiplier = 0x2545F4914F6CDD1DULL;
constexpr int kMantissaShift = 11;
constexpr double kMantissaScale = 1.0 / 9007199254740992.0; // 2^-53
} // namespace

// A zero state would stay zero through every shift and xor, hence the replacement.
Rng::Rng(std::uint64_t seed) : state(seed == 0 ? kZeroSeedReplacement : seed) {
    // A few rounds spread nearby seeds apart.
    for (int i = 0; i < 4; ++i) {
        Next();
    }
}

std::uint64_t Rng::Next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * kMultiplier;
}

double Rng::Uniform() {
    // Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 -
    // 2^-53.
    return static_cast<double>(Next() >> kMantissaShift) * kMantissaScale;
}

double Rng::Bipolar() {
    return 2.0 * Uniform() - 1.0;
}

double Rng::Between(double low, double high) {
    return low + (high - low) * Uniform();
}

} // namespace orvi::audio
