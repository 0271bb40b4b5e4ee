#pragma once

#include "CellPos.h"
#include "GameBoard.h"

#include <QString>
#include <array>
#include <optional>

namespace orvi {

// The texts the game view draws or shows; a missing one is drawn empty (or, for the status
// line, not at all).
struct ViewStrings {
    std::optional<QString> status;     // best, score, last points, jokers
    std::optional<QString> statusHard; // the same for a game without jokers
    std::optional<QString> gameOver;
    std::optional<QString> jokerHint;
    std::optional<QString> fontError;
    std::optional<QString> savedGameSetAside; // "%1": where the unreadable saved game now lies

    // What a screen reader reads of the board.
    std::array<std::optional<QString>, kLookCount>
        lookNames; // look 0 to 15, as the theme names them
    std::optional<QString> emptyCell;
    std::optional<QString> boardName;
    std::optional<QString> nextMarbles; // "%1": the looks that come next, in order
    std::optional<QString> moved;       // "%1": the look, "%2": its new row, "%3": its column
    std::optional<QString> lineRemoved; // "%1": the points it scored

    // The English texts, for as long as no language module provides its own; the looks are
    // left to a theme.
    static ViewStrings English();
};

// Fills a status template: each "%i" (or "%d") takes the next of the values in order, "%%" is a
// percent sign, and anything else is copied as it stands, so that a translated template can never
// read past the values it is given.
QString FormatStatus(const QString& pattern, const int (&values)[4]);

// The status line of a board as it stands, in the template of its kind of game (with or without
// jokers), after the best score of its type; none when the module has no template for it.
std::optional<QString> BoardStatus(const ViewStrings& strings, const GameBoard& board,
                                   int bestScore);

} // namespace orvi
