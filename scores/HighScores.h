#pragma once

#include "CPlayer.h"
#include "GameType.h"

#include <QString>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

// The six local high-score tables, one per game type, each ten entries best first, kept in the
// settings file in the sections Player<game type><rank>. The tables are never sorted: an
// insertion keeps a table in order as long as it was in order before.

namespace orvi {

// Game types 0 to 5, one table each.

// Entries per table.
inline constexpr std::size_t kHighScoreCapacity = 10;

// One table, best entry first.
using HighScoreTable = std::vector<CPlayer>;

// The six tables, indexed by game type.
using HighScoreTables = std::array<HighScoreTable, kGameTypeCount>;

// The settings section of an entry: "Player" with the game type and the rank from 1, as
// Player01 for the best of game type 0 and Player510 for the tenth of game type 5.
QString HighScoreSection(GameType gameType, int rank);

// The table of a game type.
HighScoreTable& TableOf(HighScoreTables& tables, GameType gameType);
const HighScoreTable& TableOf(const HighScoreTables& tables, GameType gameType);

// Fills every table with its ten entries from the settings file, present or not, as they are
// stored; a missing entry has an empty name and score and game type 0.
void LoadHighScores(HighScoreTables& tables);

// Writes every entry of every table in one replacement of the settings file; false when the
// file could not be written, and the tables stay as they are either way.
bool SaveHighScores(const HighScoreTables& tables);

// Enters a result below every entry that is not lower, cuts the table back to ten entries and
// saves all six tables. A game type outside 0 to 5 changes nothing.
void InsertHighScore(HighScoreTables& tables, int score, const QString& name, GameType gameType);

// A score that earned a place and waits for its name. It is kept in the settings file from the
// moment the game ends until the name is in the table, so that no ending of the program, not
// even one while the name is asked for, loses it.
struct PendingEntry {
    int score = 0;
    GameType gameType = GameType::Standard;

    bool operator==(const PendingEntry&) const = default;
};

// The entry waiting in the settings file; none when there is none, or when its values are not
// those of an entry.
std::optional<PendingEntry> LoadPendingEntry();

// Keeps an entry waiting in the settings file; false when the file could not be written.
bool SavePendingEntry(const PendingEntry& entry);

// Forgets the entry waiting, as when the player declines to give a name; false when the file
// could not be written.
bool DropPendingEntry();

// Enters the waiting entry under `name`, as InsertHighScore does, and writes all six tables with
// the waiting entry gone in one replacement of the settings file, so that the entry is either
// waiting or in the table, never both and never neither. Only once that is on disk do the
// tables take the entry: false, with the tables as they were, when the file was not written.
bool EnterPendingEntry(HighScoreTables& tables, const PendingEntry& entry, const QString& name);

// Whether a score earns a place: the table is not full, or the score beats its last entry.
bool Qualifies(const HighScoreTable& table, int score);

// The score of the table's first entry; 0 for an empty table.
int BestScore(const HighScoreTable& table);

} // namespace orvi
