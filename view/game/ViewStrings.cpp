/*
 * Supplies the English texts and builds the status line from a template and a board's numbers.
 * BoardStatus picks the template and orders the values. FormatStatus fills them in by position
 * alone, so template and array must agree on that order.
 */
#include "ViewStrings.h"

namespace orvi {

ViewStrings ViewStrings::English() {
    ViewStrings s;
    s.status = QStringLiteral("Best %i\nScore %i\nLast %i\nJokers %i");
    s.statusHard = QStringLiteral("Best %i\nScore %i\nLast %i");
    s.gameOver = QStringLiteral("Game over");
    s.jokerHint = QStringLiteral("Right-click a marble to play a joker");
    s.fontError = QStringLiteral("The font for the board's texts could not be made.");
    s.savedGameSetAside =
        QStringLiteral("The saved game could not be read. It has been kept, untouched, as\n%1\n"
                       "and your new game is saved in its place.");
    s.emptyCell = QStringLiteral("empty");
    s.boardName = QStringLiteral("Board");
    s.nextMarbles = QStringLiteral("Next: %1");
    s.moved = QStringLiteral("%1 to row %2, column %3");
    s.lineRemoved = QStringLiteral("Line removed, %1 points");
    return s;
}

QString FormatStatus(const QString& pattern, const int (&values)[4]) {
    QString out;
    out.reserve(pattern.size() + 16);
    size_t next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // A percent sign ending the pattern is copied as it stands, which also keeps the lookahead
        // below in range.
        if (c != u'%' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        const QChar spec = pattern[i + 1];
        if (spec == u'%') {
            out += u'%';
            ++i;
        } else if (spec == u'i' || spec == u'd') {
            // A fifth placeholder finds no value left and vanishes from the output.
            if (next < std::size(values)) {
                out += QString::number(values[next++]);
            }
            ++i;
        } else {
            // Only the percent sign goes out; the next pass handles the character after it.
            out += c;
        }
    }
    return out;
}

std::optional<QString> BoardStatus(const ViewStrings& strings, const GameBoard& board,
                                   int bestScore) {
    const std::optional<QString>& pattern = board.params.hard ? strings.statusHard : strings.status;
    if (!pattern) {
        return std::nullopt;
    }
    // Jokers come last, so the English hard template's three placeholders leave them out.
    const int values[4] = {bestScore, board.score, board.lastPoints, board.jokers};
    return FormatStatus(*pattern, values);
}

} // namespace orvi
