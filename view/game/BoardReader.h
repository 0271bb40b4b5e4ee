#pragma once

#include "CellPos.h"

#include <QString>
#include <optional>

namespace orvi {

class CChildView;

// What the board says to assistive technology, read off the view as it stands. The board reads
// as a table, row by row from the far edge; after its cells come the status line, the preview
// and the latest announcement.
class BoardReader {
public:
    explicit BoardReader(const CChildView& view) : view_(view) {}

    // The board's rows, and columns.
    int Side() const;
    // What lies on the cell: the look's name, or that it is empty.
    QString CellText(CellPos cell) const;
    // Whether the cell's marble is the one picked up.
    bool PickedUp(CellPos cell) const;
    // The keyboard cursor's cell, while it is shown.
    std::optional<CellPos> CursorCell() const;
    // Best, score, last points and jokers, as the board shows them.
    QString StatusText() const;
    // The marbles that come next; empty while the board does not show them.
    QString PreviewText() const;
    QString LookName(int look) const;
    // The move that has just begun.
    QString MoveText() const;
    // The line that has just been removed.
    QString LineText() const;
    QString GameOverText() const;

    // Where each part stands among the board's children: the cells, then the status line, the
    // preview and the announcements.
    static constexpr int kTextCount = 3;
    static int CellChild(CellPos cell, int side) { return cell.y * side + cell.x; }
    static CellPos ChildCell(int child, int side) { return {child % side, child / side}; }
    static int StatusChild(int side) { return side * side; }
    static int PreviewChild(int side) { return StatusChild(side) + 1; }
    static int AnnouncementChild(int side) { return StatusChild(side) + 2; }
    static int ChildCount(int side) { return StatusChild(side) + kTextCount; }

private:
    const CChildView& view_;
};

} // namespace orvi
