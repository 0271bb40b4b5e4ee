#pragma once

#include "CellPos.h"
#include "GameSession.h"

namespace orvi {

// The ways the keyboard moves its cursor: one cell, or to an end of the row or the column.
enum class CursorMove {
    Left,
    Right,
    Up, // towards the far edge
    Down,
    RowStart,
    RowEnd,
    ColumnStart, // the far edge
    ColumnEnd,
    NextGem, // the next gem in reading order, far row first
    PreviousGem,
};

// The keyboard's cursor over the cells. It carries the hover with it, so that whatever a key
// does on the cursor's cell is what the pointer does over that cell's tile; its cell is kept in
// the layout, where painting finds it.
class KeyCursor {
public:
    // `session` must outlive the cursor.
    explicit KeyCursor(GameSession& session);

    bool Shown() const;
    // The cursor's cell; (-1, -1) while hidden.
    CellPos Cell() const { return session_.layout.cursorCell; }

    // Shows a hidden cursor on the selected gem, else where it was last, else in the board's
    // centre, and brings the hover to it; true when it was hidden.
    bool Show();
    // Hides the cursor, e.g. because the pointer took over; it remembers its cell.
    void Hide();
    // Moves the cursor, stopping at the board's edges; a hidden cursor only appears.
    void Move(CursorMove move);
    // A left click on the cursor's cell; a hidden cursor only appears.
    void Activate();
    // A right click on the cursor's cell; a hidden cursor only appears.
    void Joker();
    // Puts the selected gem down again; the cursor appears on it when hidden.
    void PutDown();
    // Brings the hover back to the cursor, kept on the board, after the board or its layout
    // changed under it.
    void Refresh();

private:
    CellPos Moved(CellPos from, CursorMove move) const;
    CellPos NextGem(CellPos from, int direction) const;
    void Place(CellPos cell);

    GameSession& session_;
    CellPos last_{-1, -1};
};

} // namespace orvi
