/*
 * Keeps the state of a game of lines on a square board and carries out its steps: moving a gem,
 * adding queued gems, removing lines for points, spending jokers and undoing. The cells say what
 * lies where; the list of free cells follows from them and limits the queue, so it is rebuilt
 * before the queue is filled. The gem list passed in by the caller carries the animation states
 * and is updated alongside. NewGame only prepares the queue, and SpawnQueued puts the gems down.
 * Undo goes backwards: UndoSpawn first, which sets the ends of the way back, then UndoMove.
 */
#include "GameBoard.h"

#include "LineDetector.h"
#include "RouteFinder.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace orvi {

namespace {

int32_t SaturatedInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

bool GameParameters::Valid() const {
    return boardSize >= kMinBoardSize && boardSize <= kMaxBoardSize && gemTypes >= 1 &&
           gemTypes <= kLookCount && addCount >= 1 && lineSize >= 1 && jokerStep >= 1;
}

// Stricter than Valid, which is all that NewGame asks for: 6 gems added on a board of size 5 are
// valid but not playable.
bool GameParameters::Playable() const {
    return Valid() && addCount <= boardSize;
}

// The hard flag matters only for the standard numbers, and jokerStep is not compared at all: a
// hard game with 6 kinds on a board of 9 is still SixKinds.
GameType ClassifyParameters(const GameParameters& p) {
    const auto is = [&p](int32_t boardSize, int32_t addCount, int32_t lineSize, int32_t gemTypes) {
        return p.boardSize == boardSize && p.addCount == addCount && p.lineSize == lineSize &&
               p.gemTypes == gemTypes;
    };
    if (is(9, 3, 5, 7)) {
        return p.hard ? GameType::Hard : GameType::Standard;
    }
    if (is(9, 3, 5, 6)) {
        return GameType::SixKinds;
    }
    if (is(15, 3, 5, 7)) {
        return GameType::Large;
    }
    if (is(5, 2, 3, 7)) {
        return GameType::Small;
    }
    return GameType::Custom;
}

GameBoard::GameBoard() {
    GemList throwAway;
    NewGame(GameParameters{}, throwAway);
    gameType = GameType::Standard;
}

// Scales a draw to 0..n-1. A draw of kRandomMax itself would give n, so it is folded onto the last
// index: with n = 7 it yields 6, not 7.
int GameBoard::RandomIndex(int n) {
    const int i = random->NextRandom() * n / kRandomMax;
    return i == n ? n - 1 : i;
}

// Refuses invalid parameters before anything is changed. The game type is not touched here;
// ClassifyGameType sets it.
bool GameBoard::NewGame(const GameParameters& parameters, GemList& gems) {
    if (!parameters.Valid()) {
        return false;
    }
    params = parameters;
    lastFrom = lastTo;
    random->Seed();
    lastPoints = 0;
    jokers = 0;
    score = 0;
    cells.fill(0);

    std::vector<int32_t> looks(kLookCount);
    for (int i = 0; i < kLookCount; ++i) {
        looks[i] = i;
    }
    // Each look drawn is erased from the list, so the palette holds no look twice. Valid caps
    // gemTypes at kLookCount, so the list cannot run out.
    for (int k = 0; k < params.gemTypes; ++k) {
        const int i = RandomIndex(static_cast<int>(looks.size()));
        palette[k] = looks[i];
        looks.erase(looks.begin() + i);
    }

    RebuildFreeCells(false);
    FillQueue(true);
    gems.clear();
    return true;
}

void GameBoard::FillQueue(bool clear) {
    if (clear) {
        queue.clear();
    }
    // The queue never grows beyond the free cells. With addCount 3 and two cells free it gets 2
    // gems; a later call without clearing keeps those and adds the third once there is room.
    while (static_cast<int>(queue.size()) < params.addCount && queue.size() < freeCells.size()) {
        queue.push_back(palette[RandomIndex(params.gemTypes)] + 1);
    }
}

void GameBoard::RebuildFreeCells(bool excludeFrom) {
    freeCells.clear();
    for (int x = 0; x < params.boardSize; ++x) {
        for (int y = 0; y < params.boardSize; ++y) {
            const CellPos c{x, y};
            if (Cell(c) == 0 && !(excludeFrom && c == from)) {
                freeCells.push_back(c);
            }
        }
    }
}

// After a move or a removal the cell just left is kept free of new gems, unless the free
// cells are too few for the gems to be added.
void GameBoard::RebuildFreeCellsAfterChange() {
    // The count is taken from the list as it stood before this rebuild. With addCount 3, a list of
    // 4 keeps the left cell out, a list of 3 lets it in.
    RebuildFreeCells(static_cast<int>(freeCells.size()) > params.addCount);
}

void GameBoard::SpawnQueued(GemList& gems) {
    random->Seed();
    lastPoints = 0;
    spawned.clear();
    for (const int32_t q : queue) {
        const int f = static_cast<int>(freeCells.size());
        if (f == 0) {
            continue;
        }
        // Scaling by f - 1 keeps the index in range even for a draw of kRandomMax; a single free
        // cell gives 0.
        const int k = random->NextRandom() * (f - 1) / kRandomMax;
        const CellPos c = freeCells[k];
        Cell(c) = q;
        const CGem gem = CGem::AtCell(q, c, AnimState::Spawned);
        gems.push_back(gem);
        spawned.push_back(gem);
        freeCells.erase(freeCells.begin() + k);
    }
    FillQueue(true);
}

void GameBoard::ClassifyGameType(const GameParameters& parameters) {
    gameType = ClassifyParameters(parameters);
}

// Looks at the cells themselves, because the free list may leave out the cell a gem has just left.
bool GameBoard::IsBoardEmpty() const {
    for (int x = 0; x < params.boardSize; ++x) {
        for (int y = 0; y < params.boardSize; ++y) {
            if (Cell({x, y}) != 0) {
                return false;
            }
        }
    }
    return true;
}

bool GameBoard::FindRoute() {
    return orvi::FindRoute(cells, params.boardSize, from, to, route);
}

// Without a route the cells and gems stay as they are. Otherwise the gem gets its new cell at once
// and the Moving state leaves the way there to be shown; the ends are kept for the undo.
bool GameBoard::MoveGem(GemList& gems) {
    if (!FindRoute()) {
        return false;
    }
    Cell(to) = Cell(from);
    Cell(from) = 0;
    RebuildFreeCellsAfterChange();
    const auto selected = std::find_if(
        gems.begin(), gems.end(), [](const CGem& g) { return g.state == AnimState::Selected; });
    if (selected != gems.end()) {
        selected->state = AnimState::Moving;
        selected->scale = 1.0f;
        selected->x = to.x;
        selected->y = to.y;
    }
    lastFrom = from;
    lastTo = to;
    return true;
}

int GameBoard::DetectLines(const CellGrid& grid, CellList& marked) const {
    return orvi::DetectLines(grid, params.boardSize, params.lineSize, marked);
}

bool GameBoard::RemoveLines(GemList& gems) {
    CellList marked;
    const int n = DetectLines(cells, marked);
    if (n == 0) {
        lastPoints = 0;
    } else {
        // Scores and jokers from a saved game may be anything: they stop at the 32-bit limit.
        const int64_t beyond = static_cast<int64_t>(n) - params.lineSize + 1;
        // With lineSize 5, 5 gems give 1 * 1 + 4 = 5 points, 6 give 8 and 7 give 13.
        const int32_t points = SaturatedInt32(beyond * beyond + 4);
        lastPoints = points;
        const int64_t before = score;
        // Kept in 64 bits so that the sum cannot overflow before it is limited. With a step of
        // 100, going from 95 to 103 raises the quotient from 0 to 1 and earns a joker.
        const int64_t after = before + points;
        // One joker per removal at most, however many multiples of the step it passes.
        if (!params.hard && before / params.jokerStep < after / params.jokerStep) {
            jokers = SaturatedInt32(static_cast<int64_t>(jokers) + 1);
        }
        score = SaturatedInt32(after);

        std::array<bool, kCellCount> removed{};
        for (const CellPos c : marked) {
            removed[CellIndex(c)] = true;
        }
        // The list is built anew from the cells. Vanishing gems stay in it although their cells
        // are already 0, so they can still be shown.
        gems.clear();
        for (int x = 0; x < params.boardSize; ++x) {
            for (int y = 0; y < params.boardSize; ++y) {
                const CellPos c{x, y};
                const int32_t v = Cell(c);
                if (v == 0) {
                    continue;
                }
                const bool gone = removed[CellIndex(c)];
                if (gone) {
                    Cell(c) = 0;
                }
                gems.push_back(
                    CGem::AtCell(v, c, gone ? AnimState::Vanishing : AnimState::Resting));
            }
        }
        lastFrom = lastTo;
    }
    RebuildFreeCellsAfterChange();
    // Removal may have freed cells for a queue that was cut short; gems already queued stay.
    FillQueue(false);
    return n > 0;
}

// Tries the palette in order and keeps the first colour with which RemoveLines finds a line;
// otherwise the old gem is put back and no joker is spent. The removal may itself earn a joker
// before one is taken off, so the count can end unchanged.
bool GameBoard::UseJoker(CellPos cell, GemList& gems) {
    if (!Inside(cell)) {
        return false;
    }
    const int32_t v = Cell(cell);
    if (v == 0 || jokers <= 0) {
        return false;
    }
    for (int i = 0; i < params.gemTypes; ++i) {
        Cell(cell) = palette[i] + 1;
        if (RemoveLines(gems)) {
            --jokers;
            lastFrom = lastTo;
            return true;
        }
    }
    Cell(cell) = v;
    return false;
}

// Recolouring one cell can only create runs through that cell, so only those are looked at;
// a line already on the board survives any recolouring elsewhere and counts as well.
bool GameBoard::CanUseJoker() const {
    if (!freeCells.empty() || jokers <= 0) {
        return false;
    }
    CellList existing;
    if (DetectLines(cells, existing) > 0) {
        return true;
    }
    // Trials run on a copy, since RemoveLines would score and clear cells for a mere question.
    CellGrid scratch = cells;
    for (int x = 0; x < params.boardSize; ++x) {
        for (int y = 0; y < params.boardSize; ++y) {
            const CellPos c{x, y};
            const int32_t kept = scratch[CellIndex(c)];
            for (int i = 0; i < params.gemTypes; ++i) {
                scratch[CellIndex(c)] = palette[i] + 1;
                if (HasLineThrough(scratch, params.boardSize, params.lineSize, c)) {
                    return true;
                }
            }
            scratch[CellIndex(c)] = kept;
        }
    }
    return false;
}

bool GameBoard::IsGameOver() const {
    return freeCells.empty() && !CanUseJoker();
}

// Takes back the last SpawnQueued: its gems return to the queue in their old order, replacing the
// queue drawn since. They stay in the gem list, marked Spawned, while their cells become free.
void GameBoard::UndoSpawn(GemList& gems) {
    queue.clear();
    for (const CGem& s : spawned) {
        const CellPos c = s.Cell();
        Cell(c) = 0;
        freeCells.push_back(c);
        queue.push_back(s.value);
        const auto gem =
            std::find_if(gems.begin(), gems.end(), [c](const CGem& g) { return g.Cell() == c; });
        if (gem != gems.end()) {
            gem->state = AnimState::Spawned;
            gem->scale = 1.0f;
        }
    }
    spawned.clear();
    lastPoints = 0;
    from = lastTo;
    to = lastFrom;
}

// Relies on UndoSpawn having set from to lastTo, as only to is set here. The gem is marked
// Selected because MoveGem looks for that state to find the gem it moves.
void GameBoard::UndoMove(GemList& gems) {
    const auto gem = std::find_if(gems.begin(), gems.end(),
                                  [this](const CGem& g) { return g.Cell() == lastTo; });
    if (gem != gems.end()) {
        gem->state = AnimState::Selected;
        gem->scale = 1.0f;
    }
    to = lastFrom;
    if (Cell(lastFrom) == 0) {
        MoveGem(gems);
    }
    // MoveGem has just recorded the way back as a move; making both ends equal drops that record.
    lastFrom = lastTo;
}

} // namespace orvi
