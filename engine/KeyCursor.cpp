/*
 * Keeps a keyboard cursor on the board and turns key actions into the session's cell actions.
 * Place is where a new cell is set, so the layout's cell, the remembered cell and the hover stay
 * in step. Most actions call Show first and go no further if the cursor was hidden.
 */
#include "KeyCursor.h"

#include <algorithm>

namespace orvi {

KeyCursor::KeyCursor(GameSession& session) : session_(session) {}

bool KeyCursor::Shown() const {
    return session_.board.Inside(Cell());
}

void KeyCursor::Place(CellPos cell) {
    session_.layout.cursorCell = cell;
    last_ = cell;
    session_.HoverCell(cell);
}

// On a board of 9 with no selected gem and no remembered cell on the board, the start is (4, 4).
bool KeyCursor::Show() {
    if (Shown()) {
        return false;
    }
    const int n = session_.board.params.boardSize;
    CellPos start{n / 2, n / 2};
    if (const CGem* selected = FirstInState(session_.gems, AnimState::Selected)) {
        start = selected->Cell();
    } else if (session_.board.Inside(last_)) {
        start = last_;
    }
    Place(start);
    return true;
}

void KeyCursor::Hide() {
    // The remembered cell is left alone, so that Show can return to it.
    session_.layout.cursorCell = {-1, -1};
}

void KeyCursor::Move(CursorMove move) {
    if (!Show()) {
        Place(Moved(Cell(), move));
    }
}

void KeyCursor::Activate() {
    if (!Show()) {
        session_.ActivateCell(Cell());
    }
}

void KeyCursor::Joker() {
    if (!Show()) {
        session_.JokerOnCell(Cell());
    }
}

void KeyCursor::PutDown() {
    // Show must run before the gem is put down, because it looks for the selected gem to choose
    // its cell.
    Show();
    if (session_.PutDownSelected()) {
        session_.HoverCell(Cell());
    }
}

void KeyCursor::Refresh() {
    const CellPos at = Cell();
    // A hidden cursor stays hidden when the board changes.
    if (at.x < 0 || at.y < 0) {
        return;
    }
    // A board that shrank under the cursor keeps it on at the nearest cell.
    const int last = session_.board.params.boardSize - 1;
    // Placing it again renews the hover even when the cell is unchanged.
    Place({std::min(at.x, last), std::min(at.y, last)});
}

CellPos KeyCursor::Moved(CellPos from, CursorMove move) const {
    const int last = session_.board.params.boardSize - 1;
    switch (move) {
    case CursorMove::Left:
        return {std::max(from.x - 1, 0), from.y};
    case CursorMove::Right:
        return {std::min(from.x + 1, last), from.y};
    case CursorMove::Up:
        return {from.x, std::max(from.y - 1, 0)};
    case CursorMove::Down:
        return {from.x, std::min(from.y + 1, last)};
    case CursorMove::RowStart:
        return {0, from.y};
    case CursorMove::RowEnd:
        return {last, from.y};
    case CursorMove::ColumnStart:
        return {from.x, 0};
    case CursorMove::ColumnEnd:
        return {from.x, last};
    case CursorMove::NextGem:
        return NextGem(from, +1);
    case CursorMove::PreviousGem:
        return NextGem(from, -1);
    }
    return from;
}

// Cells are visited row by row from the far edge, each row from the left, wrapping around.
CellPos KeyCursor::NextGem(CellPos from, int direction) const {
    const int n = session_.board.params.boardSize;
    const int count = n * n;
    const int at = from.y * n + from.x;
    // The starting cell is not tested, so a board without another gem returns it unchanged.
    for (int step = 1; step < count; ++step) {
        // Adding the count before the second remainder keeps a backward step from going negative:
        // on a board of 9, the step before index 0 gives -1, then 80, which is cell (8, 8).
        const int i = ((at + direction * step) % count + count) % count;
        const CellPos cell{i % n, i / n};
        if (session_.board.Cell(cell) != 0) {
            return cell;
        }
    }
    return from;
}

} // namespace orvi
