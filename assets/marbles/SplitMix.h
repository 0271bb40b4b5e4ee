#pragma once

#include <cstdint>

namespace orvi::marbles {

// A small deterministic random source, so that every build draws the same marbles.
class SplitMix {
public:
    // A source whose whole sequence is fixed by the seed.
    explicit SplitMix(uint64_t seed) : state_(seed) {}

    // Next 64 random bits.
    uint64_t Next();
    // Uniform value in [0, 1).
    double Uniform();
    // Uniform value in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

    // Scrambles a number into well-mixed bits; used to hash pixel positions.
    static uint64_t Mix(uint64_t v);

private:
    uint64_t state_;
};

} // namespace orvi::marbles
