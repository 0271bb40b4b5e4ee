#pragma once

#include "CellPos.h"
#include "GameType.h"
#include "Gem.h"
#include "RandomSource.h"

#include <array>
#include <cstdint>
#include <memory>

namespace orvi {

// The five numbers that make a game, plus the points per joker.
struct GameParameters {
    int32_t gemTypes = 7;
    int32_t addCount = 3;
    int32_t boardSize = 9;
    int32_t lineSize = 5;
    int32_t jokerStep = 50;
    bool hard = false;

    // Whether the rules are defined for these values (board 5..15, 1..16 looks, add and
    // line at least 1, a positive joker step).
    bool Valid() const;
};

// The rules-level state of one game: cells, parameters, looks, queue, free cells, score.
struct GameBoard {
    CellGrid cells{};
    std::vector<int32_t> queue;
    GemList spawned;
    int32_t boardSize = 9;
    int32_t gemTypes = 7;
    int32_t addCount = 3;
    int32_t lineSize = 5;
    int32_t jokerStep = 50;
    CellList route;
    CellPos from;
    CellPos to;
    CellPos lastFrom;
    CellPos lastTo;
    int32_t score = 0;
    int32_t lastPoints = 0;
    int32_t jokers = 0;
    std::array<int32_t, kLookCount> palette{};
    uint8_t hard = 0;
    CellList freeCells;
    GameType gameType = GameType::Standard;

    // Where the random draws come from; shared by copies of the board.
    std::shared_ptr<RandomSource> random = std::make_shared<TimeSeededRandom>();

    // A default game record, as the view holds it before the first game starts.
    GameBoard();

    // --- setup ---
    // Sets up an empty board for a new game and empties `gems`. Refuses parameters outside
    // the rules' limits (returns false and changes nothing).
    bool NewGame(const GameParameters& params, GemList& gems);
    // Optionally empties the queue, then tops it up to min(addCount, free cells).
    void FillQueue(bool clear);
    // Lists the empty cells in x-major order, leaving out `from` when asked.
    void RebuildFreeCells(bool excludeFrom);
    // Places every queued gem on a random free cell and refills the queue.
    void SpawnQueued(GemList& gems);
    // Sets gameType from the five values given.
    void ClassifyGameType(int32_t boardSize, int32_t addCount, int32_t lineSize, int32_t gemTypes,
                          bool hard);
    // True when no cell of the board holds a gem.
    bool IsBoardEmpty() const;
    // An index 0..n-1 drawn from the random source.
    int RandomIndex(int n);
    GameParameters Parameters() const;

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
        return c.x >= 0 && c.y >= 0 && c.x < boardSize && c.y < boardSize;
    }

private:
    void RebuildFreeCellsAfterChange();
};

// The game type that the five values make.
GameType ClassifyParameters(int32_t boardSize, int32_t addCount, int32_t lineSize, int32_t gemTypes,
                            bool hard);

} // namespace orvi
