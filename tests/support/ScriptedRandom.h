#pragma once

#include "GameBoard.h"
#include "RandomSource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace orvi::test {

// Hands out a fixed sequence of draws, then a seeded pseudo-random tail; counts reseeds.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<int32_t> script = {}, uint32_t tailSeed = 1)
        : script_(std::move(script)), tail_(tailSeed) {}

    int32_t NextRandom() override {
        ++draws;
        if (next_ < script_.size()) {
            return script_[next_++];
        }
        return std::uniform_int_distribution<int32_t>(0, kRandomMax)(tail_);
    }
    void Seed() override { ++seeds; }

    void Push(std::vector<int32_t> more) {
        script_.insert(script_.end(), more.begin(), more.end());
    }

    int draws = 0;
    int seeds = 0;

private:
    std::vector<int32_t> script_;
    size_t next_ = 0;
    std::mt19937 tail_;
};

// The draw that makes the rules pick free cell `index` of `count`.
inline int32_t DrawPicking(std::size_t index, std::size_t count) {
    if (count < 2) {
        return 0;
    }
    const auto span = static_cast<int64_t>(count - 1);
    return static_cast<int32_t>((static_cast<int64_t>(index) * kRandomMax + span - 1) / span);
}

// A board whose draws come from `random`.
inline GameBoard BoardWith(std::shared_ptr<ScriptedRandom> random, const GameParameters& p = {}) {
    GameBoard board;
    board.random = std::move(random);
    GemList gems;
    board.NewGame(p, gems);
    return board;
}

} // namespace orvi::test
