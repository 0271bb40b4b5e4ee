#pragma once

#include "CellPos.h"
#include "GameParameters.h"
#include "GameType.h"
#include "Gem.h"
#include "RandomSource.h"

#include <array>
#include <cstdint>
#include <memory>

namespace orvi {

// The rules-level state of one game: cells, parameters, looks, queue, free cells, score.
struct GameBoard {
    CellGrid cells{};
    std::vector<int32_t> queue;
    GemList spawned;
    GameParameters params;
    CellList route;
    CellPos from;
    CellPos to;
    CellPos lastFrom;
    CellPos lastTo;
    int32_t score = 0;
    int32_t lastPoints = 0;
    int32_t jokers = 0;
    std::array<int32_t, kLookCount> palette{};
    CellList freeCells;
    GameType gameType = GameType::Standard;

    // Where the random draws come from; shared by copies of the board.
    std::shared_ptr<RandomSource> random = std::make_shared<TimeSeededRandom>();

    // A default game record, as the view holds it before the first game starts.
    GameBoard();

    // --- setup ---
    // Sets up an empty board for a new game and empties `gems`. Refuses parameters outside
    // the rules' limits (returns false and changes nothing).
    bool NewGame(const GameParameters& parameters, GemList& gems);
    // Optionally empties the queue, then tops it up to min(addCount, free cells).
    void FillQueue(bool clear);
    // Lists the empty cells in x-major order, leaving out `from` when asked.
    void RebuildFreeCells(bool excludeFrom);
    // Places every queued gem on a random free cell and refills the queue.
    void SpawnQueued(GemList& gems);
    // Sets gameType from the parameters given.
    void ClassifyGameType(const GameParameters& parameters);
    // True when no cell of the board holds a gem.
    bool IsBoardEmpty() const;
    // An index 0..n-1 drawn from the random source.
    int RandomIndex(int n);

    // --- moves ---
    // Finds a shortest route of free cells from `from` to `to` into `route`.
    bool FindRoute();
    // Moves the gem at `from` to the empty cell `to` when a route exists; the selected record
    // starts moving and the move becomes undoable.
    bool MoveGem(GemList& gems);

    // --- lines, scores, jokers ---
    // Appends the cells of every run of lineSize or more equal gems in `grid` to `marked`.
    int DetectLines(const CellGrid& grid, CellList& marked) const;
    // Removes every completed line, scores it, rebuilds the gem list; true when lines went.
    bool RemoveLines(GemList& gems);
    // Recolours the gem at `cell` to the first look that completes a line and removes it.
    bool UseJoker(CellPos cell, GemList& gems);
    // True when the board is full, a joker is held and recolouring one gem completes a line.
    bool CanUseJoker() const;
    // True when no cell is free and no joker can help.
    bool IsGameOver() const;

    // --- undo ---
    // Takes the last spawn off the board and puts its gems back in the queue.
    void UndoSpawn(GemList& gems);
    // Sends the moved gem back to where it came from; an undo cannot be undone.
    void UndoMove(GemList& gems);

    int32_t Cell(CellPos c) const { return cells[CellIndex(c)]; }
    int32_t& Cell(CellPos c) { return cells[CellIndex(c)]; }
    bool Inside(CellPos c) const {
        return c.x >= 0 && c.y >= 0 && c.x < params.boardSize && c.y < params.boardSize;
    }

private:
    void RebuildFreeCellsAfterChange();
};


} // namespace orvi
