#pragma once

#include "CellPos.h"

#include <cstdint>
#include <vector>

namespace orvi {

enum class AnimState : int32_t {
    Resting = 0,
    Selected = 1,
    Hovered = 2,
    Spawned = 3,
    Moving = 4,
    Vanishing = 5,
};

// Where a gem that has never been placed on screen stands.
inline constexpr int32_t kUnplaced = -500;

// One animated gem: its look and cell, its picture's place on screen and its animation state.
struct CGem {
    int32_t value = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t left = kUnplaced;
    int32_t top = kUnplaced;
    int32_t size = 0;
    float scale = 1.0f;
    float alpha = 1.0f;
    AnimState state = AnimState::Resting;

    // A fresh record: off screen, full size, opaque.
    static CGem AtCell(int32_t value, CellPos cell, AnimState state) {
        CGem g;
        g.value = value;
        g.x = cell.x;
        g.y = cell.y;
        g.state = state;
        return g;
    }

    CellPos Cell() const { return {x, y}; }
};

using GemList = std::vector<CGem>;

// The first record of the list in `state`, or null when there is none.
inline CGem* FirstInState(GemList& gems, AnimState state) {
    for (CGem& gem : gems) {
        if (gem.state == state) {
            return &gem;
        }
    }
    return nullptr;
}

// The same, for a list that is only read.
inline const CGem* FirstInState(const GemList& gems, AnimState state) {
    for (const CGem& gem : gems) {
        if (gem.state == state) {
            return &gem;
        }
    }
    return nullptr;
}

// One screen waypoint of a move: the route index of its cell and the gem picture placed there.
struct CRoute {
    int32_t index = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t size = 0;

    friend bool operator==(const CRoute&, const CRoute&) = default;
};

using ScreenRoute = std::vector<CRoute>;

} // namespace orvi
