#pragma once

#include "GameBoard.h"
#include "GameSession.h"

#include <optional>
#include <string>
#include <vector>

namespace orvi::test {

// Fills a board's cells from text rows, far row first: '.' is empty, 'a'..'p' is look 0..15
// (value 1..16); the free cells follow.
inline void FillFromText(GameBoard& board, const std::vector<std::string>& rows) {
    board.cells.fill(0);
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            const char ch = rows[y][x];
            board.cells[CellIndex(x, y)] = ch == '.' ? 0 : ch - 'a' + 1;
        }
    }
    board.RebuildFreeCells(false);
}

// Lays a running game's board out from text rows: '.' is empty, 'a' the first look in play,
// 'b' the second and so on. Everything that follows from the cells follows them: the free
// cells, one resting record per gem at its place, the preview of the queue (replaced when one
// is given); nothing is left to undo.
inline void LayOutSession(GameSession& session, const std::vector<std::string>& rows,
                          std::optional<std::vector<int32_t>> queue = std::nullopt) {
    GameBoard& board = session.board;
    board.cells.fill(0);
    session.gems.clear();
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            if (rows[y][x] == '.') {
                continue;
            }
            const int32_t value = board.palette[rows[y][x] - 'a'] + 1;
            board.cells[CellIndex(x, y)] = value;
        }
    }
    for (int x = 0; x < board.params.boardSize; ++x) {
        for (int y = 0; y < board.params.boardSize; ++y) {
            if (const int32_t v = board.Cell({x, y})) {
                session.gems.push_back(CGem::AtCell(v, {x, y}, AnimState::Resting));
            }
        }
    }
    board.RebuildFreeCells(false);
    if (queue) {
        board.queue = std::move(*queue);
    }
    board.lastFrom = board.lastTo;
    session.RelayoutGems();
    session.RefreshPreview();
}

// Rows of an otherwise empty board of side n with the given text at one cell.
inline std::vector<std::string> RowsWith(int n, CellPos cell, char look) {
    std::vector<std::string> rows(static_cast<size_t>(n), std::string(static_cast<size_t>(n), '.'));
    rows[static_cast<size_t>(cell.y)][static_cast<size_t>(cell.x)] = look;
    return rows;
}

// A full 9 x 9 board of seven looks in stripes with three holes, at (0, 0), (4, 4) and (8, 8),
// where no two neighbours match: no line is near, and three more gems end the game.
inline std::vector<std::string> StripedRows() {
    std::vector<std::string> rows(9, std::string(9, '.'));
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            rows[y][x] = static_cast<char>('a' + (x + 2 * y) % 7);
        }
    }
    rows[0][0] = '.';
    rows[4][4] = '.';
    rows[8][8] = '.';
    return rows;
}

} // namespace orvi::test
