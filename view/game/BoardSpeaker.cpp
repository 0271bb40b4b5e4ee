/*
 * Turns changes of the board into accessibility events by comparing two snapshots. Update() takes
 * a new one with Now(), tells how it differs from seen_, and then keeps it as seen_ for the next
 * call. An event for a child carries its index and not its text, so the index must fit the side
 * the board has now.
 */
#include "BoardSpeaker.h"

#include "BoardReader.h"
#include "CChildView.h"

#include <QAccessibleEvent>

namespace orvi {

BoardSpeaker::Seen BoardSpeaker::Now() const {
    const BoardReader reader(view_);
    Seen now;
    now.side = reader.Side();
    now.phase = view_.Session().turn.phase;
    for (int y = 0; y < now.side; ++y) {
        for (int x = 0; x < now.side; ++x) {
            now.cells[CellIndex(x, y)] = reader.CellText({x, y});
            now.pickedUp[CellIndex(x, y)] = reader.PickedUp({x, y});
        }
    }
    now.cursor = reader.CursorCell();
    now.status = reader.StatusText();
    now.preview = reader.PreviewText();
    return now;
}

void BoardSpeaker::Update() {
    if (!QAccessible::isActive()) {
        // What is told next is told whole; only the turn's phase is kept, to see what starts.
        // Forgetting once is enough: this runs at every tick of an animation.
        if (seen_.side != 0) {
            seen_ = Seen{};
        }
        seen_.phase = view_.Session().turn.phase;
        return;
    }
    Seen now = Now();
    // A new side gives the indices other cells: child 10 is row 1, column 1 at side 9, but row 1,
    // column 0 at side 10. The table is therefore reset as a whole instead of compared cell by
    // cell.
    if (now.side != seen_.side) {
        QAccessibleTableModelChangeEvent reset(&view_,
                                               QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
    } else {
        TellCells(now);
    }
    if (now.status != seen_.status) {
        Send(QAccessible::NameChanged, BoardReader::StatusChild(now.side));
    }
    if (now.preview != seen_.preview) {
        Send(QAccessible::NameChanged, BoardReader::PreviewChild(now.side));
    }
    // The focus follows the cursor only where the focus is: another window's screen reader
    // would otherwise be pulled to the board.
    if (now.cursor && (now.cursor != seen_.cursor || now.side != seen_.side) && view_.hasFocus()) {
        Send(QAccessible::Focus, BoardReader::CellChild(*now.cursor, now.side));
    }
    // Compares with the old phase, so it has to run before seen_ is replaced.
    Announce(now);
    seen_ = std::move(now);
}

void BoardSpeaker::TellCells(const Seen& now) {
    for (int y = 0; y < now.side; ++y) {
        for (int x = 0; x < now.side; ++x) {
            const int i = CellIndex(x, y);
            const int child = BoardReader::CellChild({x, y}, now.side);
            if (now.cells[i] != seen_.cells[i]) {
                Send(QAccessible::NameChanged, child);
            }
            if (now.pickedUp[i] != seen_.pickedUp[i]) {
                QAccessible::State selected;
                // The event's state says which flag changed, not its new value, so it is set alike
                // when a marble is picked up and when it is let go.
                selected.selected = true;
                QAccessibleStateChangeEvent change(&view_, selected);
                change.setChild(child);
                QAccessible::updateAccessibility(&change);
            }
        }
    }
}

void BoardSpeaker::Announce(const Seen& now) {
    // Update() may run many times within one phase; only entering a phase is announced.
    if (now.phase == seen_.phase) {
        return;
    }
    const BoardReader reader(view_);
    switch (now.phase) {
    case TurnPhase::GemMoving:
        announcement_ = reader.MoveText();
        break;
    case TurnPhase::Removing:
        announcement_ = reader.LineText();
        break;
    case TurnPhase::GameOver:
        announcement_ = reader.GameOverText();
        break;
    default:
        // Other phases leave the last announcement readable and send nothing.
        return;
    }
    // Sent without comparing the words, so two lines worth the same points are both announced. The
    // text is already stored, for a listener may read it during the event.
    Send(QAccessible::NameChanged, BoardReader::AnnouncementChild(now.side));
}

void BoardSpeaker::Send(QAccessible::Event type, int child) {
    QAccessibleEvent event(&view_, type);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

} // namespace orvi
