#pragma once

#include "CellPos.h"
#include "TurnState.h"

#include <QAccessible>
#include <QString>
#include <array>
#include <optional>

namespace orvi {

class CChildView;

// Tells assistive technology what changed on the board since it last looked: a cell's marble, the
// picked-up marble, the cursor's cell as the focus, the status line and the preview; and it
// announces a move, a line removed and the game's end. Qt 6.4 has no announcement event, so the
// board keeps a notification child whose name is the latest announcement, and each one is sent
// as a change of that name, the way a live region is read.
class BoardSpeaker {
public:
    // `view` must outlive the speaker.
    explicit BoardSpeaker(CChildView& view) : view_(view) {}

    // Compares the board with what was last told and tells the differences; nothing while no
    // assistive technology listens.
    void Update();
    // The latest announcement; empty before the first.
    const QString& Announcement() const { return announcement_; }

private:
    struct Seen {
        int side = 0;
        TurnPhase phase = TurnPhase::Idle;
        std::array<QString, kCellCount> cells;
        std::array<bool, kCellCount> pickedUp{};
        std::optional<CellPos> cursor;
        QString status;
        QString preview;
    };

    Seen Now() const;
    void TellCells(const Seen& now);
    void Announce(const Seen& now);
    void Send(QAccessible::Event type, int child);

    CChildView& view_;
    Seen seen_;
    QString announcement_;
};

} // namespace orvi
