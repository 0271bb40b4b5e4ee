#pragma once

#include <cstdint>

namespace orvi::audio {

// A small deterministic noise source (xorshift64*), so every build writes the same sounds.
class Rng {
public:
    // Starts the sequence from a fixed seed; equal seeds give equal sequences.
    explicit Rng(std::uint64_t seed);

    // Next raw 64-bit value.
    std::uint64_t Next();
    // Uniform value in [0, 1).
    double Uniform();
    // Uniform value in [-1, 1): white noise.
    double Bipolar();
    // Uniform value in [low, high).
    double Between(double low, double high);

private:
    std::uint64_t state;
};

} // namespace orvi::audio
