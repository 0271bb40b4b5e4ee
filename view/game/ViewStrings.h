#pragma once

#include <QString>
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

    // The English texts, for as long as no language module provides its own.
    static ViewStrings English();
};

// Fills a status template: each "%i" (or "%d") takes the next of the values in order, "%%" is a
// percent sign, and anything else is copied as it stands, so that a translated template can never
// read past the values it is given.
QString FormatStatus(const QString& pattern, const int (&values)[4]);

} // namespace orvi
