/*
 * Keeps the local high-score tables, and the one entry still waiting for its name, in step with
 * the settings. Reading goes section by section; every change is first gathered as a list of
 * SettingWrite and handed over in a single WriteSettings call. An entry's place in its table is
 * its rank less one, and its section is named from game type and rank. Inserting, qualifying and
 * the best score all rely on each table running from the highest score down.
 */
#include "HighScores.h"

#include "SettingsKeys.h"
#include "SettingsStore.h"

#include <algorithm>
#include <iterator>

namespace orvi {

namespace {

constexpr int kDefaultScore = 0;
constexpr int kDefaultGameType = 0;
// Must match the number of writes AddEntryWrites makes; it only sizes a reserve.
constexpr int kKeysPerEntry = 3;

QString Key(const char* name) {
    return QString::fromLatin1(name);
}

CPlayer LoadEntry(const QString& section) {
    CPlayer player;
    player.name = ReadSettingString(section, Key(keys::kPlayerName));
    player.score = ReadSettingInt(section, Key(keys::kPlayerScore), kDefaultScore);
    player.gameType = ReadSettingInt(section, Key(keys::kPlayerGameType), kDefaultGameType);
    return player;
}

void AddEntryWrites(std::vector<SettingWrite>& writes, const QString& section,
                    const CPlayer& player) {
    writes.push_back({section, Key(keys::kPlayerName), player.name});
    writes.push_back({section, Key(keys::kPlayerScore), QString::number(player.score)});
    writes.push_back({section, Key(keys::kPlayerGameType), QString::number(player.gameType)});
}

// Guards values cast from stored numbers, since TableOf indexes without a check.
bool IsGameType(GameType gameType) {
    return static_cast<int>(gameType) >= 0 && static_cast<int>(gameType) < kGameTypeCount;
}

// The game types in table order.
GameType TypeAt(int index) {
    return static_cast<GameType>(index);
}

QString GameSection() {
    return Key(keys::kSettingsSection);
}

// Writes only the ranks a table holds; the sections of ranks past its end are left as they are.
std::vector<SettingWrite> TableWrites(const HighScoreTables& tables) {
    std::vector<SettingWrite> writes;
    writes.reserve(kGameTypeCount * kHighScoreCapacity * kKeysPerEntry);
    for (int type = 0; type < kGameTypeCount; ++type) {
        const HighScoreTable& table = TableOf(tables, TypeAt(type));
        for (std::size_t i = 0; i < table.size(); ++i) {
            AddEntryWrites(writes, HighScoreSection(TypeAt(type), static_cast<int>(i) + 1),
                           table[i]);
        }
    }
    return writes;
}

// The waiting entry's keys, set to the entry or, with none, removed.
void AddPendingWrites(std::vector<SettingWrite>& writes, const std::optional<PendingEntry>& entry) {
    // The 0 passed when there is no entry is never written: it only avoids reading an empty
    // optional, and the result is then nullopt, which stands for removal.
    const auto text = [&entry](int value) {
        return entry ? std::optional<QString>(QString::number(value)) : std::nullopt;
    };
    writes.push_back({GameSection(), Key(keys::kPendingScore), text(entry ? entry->score : 0)});
    writes.push_back({GameSection(), Key(keys::kPendingGameType),
                      text(entry ? static_cast<int>(entry->gameType) : 0)});
}

void InsertEntry(HighScoreTable& table, int score, const QString& name, GameType gameType) {
    // Stops at the first strictly lower score, so a new entry goes below its equals: 30 put into
    // 50, 30, 10 lands at index 2. With none lower it goes to the end, and in a full table is cut
    // again at once.
    const auto lower = std::find_if(table.begin(), table.end(),
                                    [score](const CPlayer& entry) { return entry.score < score; });
    table.insert(lower, CPlayer{name, score, static_cast<int>(gameType)});
    if (table.size() > kHighScoreCapacity) {
        table.erase(std::next(table.begin(), static_cast<std::ptrdiff_t>(kHighScoreCapacity)));
    }
}

} // namespace

// The two numbers follow each other without a separator: type 2, rank 10 ends in "210". Saved
// tables are found again by these names, so the form must not change.
QString HighScoreSection(GameType gameType, int rank) {
    return Key(keys::kPlayerSectionPrefix) + QString::number(static_cast<int>(gameType)) +
           QString::number(rank);
}

HighScoreTable& TableOf(HighScoreTables& tables, GameType gameType) {
    return tables[static_cast<std::size_t>(gameType)];
}

const HighScoreTable& TableOf(const HighScoreTables& tables, GameType gameType) {
    return tables[static_cast<std::size_t>(gameType)];
}

void LoadHighScores(HighScoreTables& tables) {
    for (int type = 0; type < kGameTypeCount; ++type) {
        HighScoreTable& table = TableOf(tables, TypeAt(type));
        table.clear();
        // Fills every rank in stored order, without sorting, so a loaded table is always at full
        // capacity.
        for (int rank = 1; rank <= static_cast<int>(kHighScoreCapacity); ++rank) {
            table.push_back(LoadEntry(HighScoreSection(TypeAt(type), rank)));
        }
    }
}

bool SaveHighScores(const HighScoreTables& tables) {
    return WriteSettings(TableWrites(tables));
}

void InsertHighScore(HighScoreTables& tables, int score, const QString& name, GameType gameType) {
    if (!IsGameType(gameType)) {
        return;
    }
    InsertEntry(TableOf(tables, gameType), score, name, gameType);
    SaveHighScores(tables);
}

std::optional<PendingEntry> LoadPendingEntry() {
    const QString score = ReadSettingString(GameSection(), Key(keys::kPendingScore));
    const QString type = ReadSettingString(GameSection(), Key(keys::kPendingGameType));
    // Read as text so that a stored score of 0 still counts as an entry, while a missing half
    // means none.
    if (score.isEmpty() || type.isEmpty()) {
        return std::nullopt;
    }
    const auto gameType = static_cast<GameType>(SettingTextToInt(type));
    if (!IsGameType(gameType)) {
        return std::nullopt;
    }
    return PendingEntry{SettingTextToInt(score), gameType};
}

bool SavePendingEntry(const PendingEntry& entry) {
    std::vector<SettingWrite> writes;
    AddPendingWrites(writes, entry);
    return WriteSettings(writes);
}

bool DropPendingEntry() {
    std::vector<SettingWrite> writes;
    AddPendingWrites(writes, std::nullopt);
    return WriteSettings(writes);
}

bool EnterPendingEntry(HighScoreTables& tables, const PendingEntry& entry, const QString& name) {
    // Works on a copy, so a failed write leaves the caller's tables as they were and a retry
    // cannot enter the score twice.
    HighScoreTables entered = tables;
    if (IsGameType(entry.gameType)) {
        InsertEntry(TableOf(entered, entry.gameType), entry.score, name, entry.gameType);
    }
    std::vector<SettingWrite> writes = TableWrites(entered);
    // Goes in the same call as the tables, so the entry stops waiting when it is entered. One of
    // an unknown game type is removed without entering any table.
    AddPendingWrites(writes, std::nullopt);
    if (!WriteSettings(writes)) {
        return false;
    }
    tables = std::move(entered);
    return true;
}

bool Qualifies(const HighScoreTable& table, int score) {
    // Strictly greater, as InsertEntry would put a score equal to the last below it and cut it
    // off. The size test comes first and keeps back() from an empty table.
    return table.size() < kHighScoreCapacity || score > table.back().score;
}

int BestScore(const HighScoreTable& table) {
    return table.empty() ? kDefaultScore : table.front().score;
}

} // namespace orvi
