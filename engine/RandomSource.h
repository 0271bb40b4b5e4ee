#pragma once

#include <cstdint>
#include <random>

namespace orvi {

inline constexpr int32_t kRandomMax = 32767;

// Where the game's random draws come from; tests and replays plug in a fixed sequence.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // The next value, 0..32767.
    virtual int32_t NextRandom() = 0;
    // Reseeds from the calendar time in whole seconds.
    virtual void Seed() = 0;
};

// The default source: uniform over 0..32767, reseeded from the clock on every Seed().
class TimeSeededRandom final : public RandomSource {
public:
    int32_t NextRandom() override;
    void Seed() override;

private:
    std::mt19937 engine_{0};
};

} // namespace orvi
