/*
 * Finds a route by growing one wave from the source and one from the target over a private copy of
 * the board. Sweep advances both waves by one distance until they touch, and BuildPath then
 * follows the falling marks back to both ends. The scan order and the neighbour order decide
 * between equal routes, so changing either changes the routes chosen.
 */
#include "RouteFinder.h"

#include <array>

namespace orvi {

namespace {

// Marks of the working grid: 0 free, 1 a gem, d >= 2 forward front, -d backward front.
constexpr int kFree = 0;
constexpr int kGem = 1;
// The waves start at 2 because 0 and 1 already mean free and gem.
constexpr int kSourceMark = 2;

constexpr std::array<CellPos, 4> kNeighbourSteps = {{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};

class WaveGrid {
public:
    WaveGrid(const CellGrid& cells, int boardSize) : n_(boardSize) {
        marks_.fill(kFree);
        for (int x = 0; x < n_; ++x) {
            for (int y = 0; y < n_; ++y) {
                marks_[CellIndex(x, y)] = cells[CellIndex(x, y)] != 0 ? kGem : kFree;
            }
        }
    }

    int& Mark(CellPos c) { return marks_[CellIndex(c)]; }
    bool Inside(CellPos c) const { return c.x >= 0 && c.y >= 0 && c.x < n_ && c.y < n_; }
    int Size() const { return n_; }

    // The first neighbour (in neighbour order) carrying `mark`, if any.
    bool FindNeighbour(CellPos c, int mark, CellPos& found) {
        // This order settles which of several equally good neighbours a route takes.
        for (const CellPos step : kNeighbourSteps) {
            const CellPos nb{c.x + step.x, c.y + step.y};
            if (Inside(nb) && Mark(nb) == mark) {
                found = nb;
                return true;
            }
        }
        return false;
    }

    // Marks every free neighbour with `mark`; true when at least one was marked.
    bool Expand(CellPos c, int mark) {
        bool marked = false;
        for (const CellPos step : kNeighbourSteps) {
            const CellPos nb{c.x + step.x, c.y + step.y};
            // Only free cells are marked, so a cell keeps the first and smallest distance that
            // reached it.
            if (Inside(nb) && Mark(nb) == kFree) {
                Mark(nb) = mark;
                marked = true;
            }
        }
        return marked;
    }

private:
    std::array<int, kCellCount> marks_{};
    int n_;
};

struct Meeting {
    CellPos forward;
    CellPos backward;
};

// One sweep of both fronts at distance d. Returns true when the fronts met.
bool Sweep(WaveGrid& grid, int d, bool& changed, Meeting& meeting) {
    for (int x = 0; x < grid.Size(); ++x) {
        for (int y = 0; y < grid.Size(); ++y) {
            const CellPos c{x, y};
            const int v = grid.Mark(c);
            CellPos other;
            if (v == d) {
                // The other wave may already have grown in this sweep, so both its distances are
                // tried, the nearer one first.
                if (grid.FindNeighbour(c, -d, other) || grid.FindNeighbour(c, -(d + 1), other)) {
                    meeting = {c, other};
                    return true;
                }
                // Expand stands before the || so that it still runs when changed is already true.
                changed = grid.Expand(c, d + 1) || changed;
            } else if (v == -d) {
                if (grid.FindNeighbour(c, d, other) || grid.FindNeighbour(c, d + 1, other)) {
                    meeting = {other, c};
                    return true;
                }
                changed = grid.Expand(c, -(d + 1)) || changed;
            }
        }
    }
    return false;
}

// Walks from the meeting pair down both fronts' marks to the source and the target.
bool BuildPath(WaveGrid& grid, const Meeting& meeting, CellList& route) {
    route.push_back(meeting.forward);
    route.push_back(meeting.backward);
    // Backward marks rise towards -2 at the target, so each step looks for the present mark plus
    // one.
    for (int m = grid.Mark(route.back()); m < -kSourceMark; m = grid.Mark(route.back())) {
        CellPos next;
        if (!grid.FindNeighbour(route.back(), m + 1, next)) {
            return false;
        }
        route.push_back(next);
    }
    CellList towardsSource;
    CellPos first = route.front();
    for (int m = grid.Mark(first); m > kSourceMark; m = grid.Mark(first)) {
        // The cell is passed by value, so the same variable can receive the result.
        if (!grid.FindNeighbour(first, m - 1, first)) {
            return false;
        }
        towardsSource.push_back(first);
    }
    // These cells were collected from the meeting point outwards, so they go in reversed to put
    // the source first.
    route.insert(route.begin(), towardsSource.rbegin(), towardsSource.rend());
    return true;
}

} // namespace

bool FindRoute(const CellGrid& cells, int boardSize, CellPos from, CellPos to, CellList& route) {
    route.clear();
    WaveGrid grid(cells, boardSize);
    if (!grid.Inside(from) || !grid.Inside(to) || from == to) {
        return false;
    }
    // Both ends overwrite their gem marks, so the gem standing on the source does not block its
    // own route.
    grid.Mark(from) = kSourceMark;
    grid.Mark(to) = -kSourceMark;

    Meeting meeting;
    // With source (0, 0), target (2, 0) and free cells around them, the first sweep marks (1, 0)
    // with 3, and the target then meets it. The route is (0, 0), (1, 0), (2, 0).
    for (int d = kSourceMark;; ++d) {
        bool changed = false;
        if (Sweep(grid, d, changed, meeting)) {
            break;
        }
        // When neither wave gained a cell they can never meet. Otherwise each sweep uses up free
        // cells, so the loop ends.
        if (!changed) {
            return false;
        }
    }
    if (!BuildPath(grid, meeting, route)) {
        route.clear();
        return false;
    }
    return true;
}

} // namespace orvi
