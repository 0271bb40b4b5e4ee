#pragma once

#include "GameBoard.h"
#include "RandomSource.h"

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

// A board whose draws come from `random`.
inline GameBoard BoardWith(std::shared_ptr<ScriptedRandom> random, const GameParameters& p = {}) {
    GameBoard board;
    board.random = std::move(random);
    GemList gems;
    board.NewGame(p, gems);
    return board;
}

} // namespace orvi::test
