// The six local high-score tables: loading, qualifying, inserting and saving.

#include "HighScores.h"

#include "SettingsSandbox.h"
#include "SettingsStore.h"
#include "SmallDisk.h"

#include <QDir>
#include <QSet>
#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace orvi {
namespace {

using test::SettingsSandbox;

constexpr GameType kStandard = GameType::Standard;
constexpr GameType kHard = GameType::Hard;

HighScoreTable TableWith(std::initializer_list<int> scores) {
    HighScoreTable table;
    for (const int score : scores) {
        table.push_back({QStringLiteral("P%1").arg(score), score, static_cast<int>(kStandard)});
    }
    return table;
}

std::vector<int> Scores(const HighScoreTable& table) {
    std::vector<int> scores;
    for (const CPlayer& entry : table) {
        scores.push_back(entry.score);
    }
    return scores;
}

bool SameEntries(const HighScoreTables& a, const HighScoreTables& b) {
    for (std::size_t t = 0; t < a.size(); ++t) {
        if (a[t].size() != b[t].size()) {
            return false;
        }
        for (std::size_t i = 0; i < a[t].size(); ++i) {
            const CPlayer& x = a[t][i];
            const CPlayer& y = b[t][i];
            if (x.name != y.name || x.score != y.score || x.gameType != y.gameType) {
                return false;
            }
        }
    }
    return true;
}

class HighScoresTest : public ::testing::Test {
protected:
    HighScoreTables Loaded() const {
        HighScoreTables tables;
        LoadHighScores(tables);
        return tables;
    }

    SettingsSandbox sandbox;
};

// Breaks if the section names do not put the game type first and the rank from 1 second, in
// plain decimal.
TEST(HighScoreSectionTest, NamesGameTypeThenRank) {
    EXPECT_EQ(HighScoreSection(GameType::SixKinds, 1), QStringLiteral("Player01"));
    EXPECT_EQ(HighScoreSection(GameType::Standard, 10), QStringLiteral("Player110"));
    EXPECT_EQ(HighScoreSection(GameType::Hard, 3), QStringLiteral("Player23"));
    EXPECT_EQ(HighScoreSection(GameType::Custom, 10), QStringLiteral("Player510"));
}

// Breaks if a fresh installation does not show six tables of ten empty entries, if score 0
// earns a place there, or a positive score does not become rank 1.
TEST_F(HighScoresTest, FreshInstallationHasTenEmptyEntriesPerTable) {
    HighScoreTables tables = Loaded();
    for (const HighScoreTable& table : tables) {
        ASSERT_EQ(table.size(), kHighScoreCapacity);
        for (const CPlayer& entry : table) {
            EXPECT_TRUE(entry.name.isEmpty());
            EXPECT_EQ(entry.score, 0);
            EXPECT_EQ(entry.gameType, 0);
        }
    }
    EXPECT_FALSE(sandbox.ReadSettingsFile().has_value());
    EXPECT_FALSE(Qualifies(TableOf(tables, kStandard), 0));
    ASSERT_TRUE(Qualifies(TableOf(tables, kStandard), 1));
    InsertHighScore(tables, 1, "Ann", kStandard);
    EXPECT_EQ(TableOf(tables, kStandard)[0].name, QStringLiteral("Ann"));
    EXPECT_EQ(BestScore(TableOf(tables, kStandard)), 1);
    EXPECT_EQ(TableOf(tables, kStandard).size(), kHighScoreCapacity);
}

// Breaks if a tie with the tenth entry earns a place, one point more does not, or the former
// tenth entry stays after it is beaten.
TEST_F(HighScoresTest, BeatingTheTenthEntryPushesItOut) {
    HighScoreTables tables;
    TableOf(tables, kStandard) = TableWith({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
    EXPECT_FALSE(Qualifies(TableOf(tables, kStandard), 10));
    ASSERT_TRUE(Qualifies(TableOf(tables, kStandard), 11));
    InsertHighScore(tables, 11, "New", kStandard);
    EXPECT_EQ(Scores(TableOf(tables, kStandard)),
              (std::vector<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 11}));
    EXPECT_EQ(TableOf(tables, kStandard)[9].name, QStringLiteral("New"));

    // A table that is not full takes any score.
    EXPECT_TRUE(Qualifies(TableWith({5, 4, 3}), -7));
    EXPECT_TRUE(Qualifies(HighScoreTable{}, 0));
}

// Breaks if a later result with an equal score goes above the earlier one.
TEST_F(HighScoresTest, EqualScoreGoesBelowTheEarlierResult) {
    HighScoreTables tables;
    TableOf(tables, kStandard) = TableWith({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
    InsertHighScore(tables, 70, "Late", kStandard);
    EXPECT_EQ(Scores(TableOf(tables, kStandard)),
              (std::vector<int>{100, 90, 80, 70, 70, 60, 50, 40, 30, 20}));
    EXPECT_EQ(TableOf(tables, kStandard)[3].name, QStringLiteral("P70"));
    EXPECT_EQ(TableOf(tables, kStandard)[4].name, QStringLiteral("Late"));
}

// Breaks if an insertion does not save every section of every table, or the new entry does not
// carry its table's game type while the untouched defaults carry 0.
TEST_F(HighScoresTest, InsertionSavesAllSixtySections) {
    HighScoreTables tables = Loaded();
    InsertHighScore(tables, 500, QString::fromUtf8("Zo\xc3\xab"), kHard);

    const QByteArray file = sandbox.ReadSettingsFile().value_or(QByteArray());
    QSet<QByteArray> headers;
    int headerLines = 0;
    for (const QByteArray& line : file.split('\n')) {
        if (line.startsWith('[')) {
            headers.insert(line);
            ++headerLines;
        }
    }
    EXPECT_EQ(headerLines, 60);
    for (int type = 0; type < kGameTypeCount; ++type) {
        for (int rank = 1; rank <= 10; ++rank) {
            EXPECT_TRUE(headers.contains("[" + HighScoreSection(static_cast<GameType>(type), rank).toUtf8() + "]"));
        }
    }
    EXPECT_TRUE(file.contains("[Player21]\nName=Zo\xc3\xab\nScore=500\nGameType=2\n"));
    EXPECT_TRUE(file.contains("[Player22]\nName=\nScore=0\nGameType=0\n"));
    EXPECT_EQ(ReadSettingInt("Player21", "GameType", -1), static_cast<int>(kHard));
    EXPECT_EQ(ReadSettingInt("Player210", "GameType", -1), 0);
    EXPECT_TRUE(SameEntries(Loaded(), tables));
}

// Breaks if loading sorts, filters or drops entries of a hand-edited file, or an insertion
// looks further than the first lower score from the top.
TEST_F(HighScoresTest, UnsortedFileIsLoadedAsItIsAndInsertionStopsAtTheFirstLowerScore) {
    QByteArray file;
    const std::vector<int> stored = {70, 80, 30, 90, 20, 95, 10, 0, 5, 1};
    for (std::size_t i = 0; i < stored.size(); ++i) {
        file += "[Player1" + QByteArray::number(static_cast<int>(i) + 1) + "]\nName=N" +
                QByteArray::number(stored[i]) + "\nScore=" + QByteArray::number(stored[i]) + "\n";
    }
    sandbox.WriteSettingsFile(file);
    HighScoreTables tables = Loaded();
    EXPECT_EQ(Scores(TableOf(tables, kStandard)), stored);
    EXPECT_EQ(TableOf(tables, kStandard)[3].name, QStringLiteral("N90"));

    InsertHighScore(tables, 60, "Mid", kStandard);
    EXPECT_EQ(Scores(TableOf(tables, kStandard)), (std::vector<int>{70, 80, 60, 30, 90, 20, 95, 10, 0, 5}));
    EXPECT_EQ(TableOf(tables, kStandard)[2].name, QStringLiteral("Mid"));
}

// Breaks if loaded entries are checked, corrected or made up instead of taken as stored: a
// score that is no number reads 0, a foreign game type is kept, a long name is cut to 519.
TEST_F(HighScoresTest, EntriesAreLoadedAsStored) {
    sandbox.WriteSettingsFile("[Player01]\nName=" + QByteArray(600, 'n') +
                              "\nScore=lots\nGameType=4\n"
                              "[Player02]\nScore=-40\n"
                              "[Player510]\nName=Last\nScore=7\n");
    const HighScoreTables tables = Loaded();
    EXPECT_EQ(tables[0][0].name, QString(519, u'n'));
    EXPECT_EQ(tables[0][0].score, 0);
    EXPECT_EQ(tables[0][0].gameType, 4);
    EXPECT_EQ(tables[0][1].name, QString());
    EXPECT_EQ(tables[0][1].score, -40);
    EXPECT_EQ(tables[5][9].name, QStringLiteral("Last"));
    EXPECT_EQ(tables[5][9].score, 7);
    EXPECT_EQ(tables[5][9].gameType, 0);
}

// Breaks if the one-step save leaves a different file than writing each key in turn would, or
// touches sections beyond a table's count.
TEST_F(HighScoresTest, SaveLeavesTheFileOfKeyByKeyWrites) {
    const QByteArray before = "[Settings]\nLanguage=1\n\n[Player13]\nScore=9\nName=Old\n"
                              "[Player33]\nName=Beyond\nScore=1\n";
    HighScoreTables tables;
    TableOf(tables, kStandard) = TableWith({300, 200, 100});
    tables[3] = TableWith({40, 30});
    tables[5] = {{QString::fromUtf8("\xd0\x9e\xd0\xbb\xd1\x8f"), 12, 5}};

    sandbox.WriteSettingsFile(before);
    for (int type = 0; type < kGameTypeCount; ++type) {
        const HighScoreTable& table = tables[static_cast<std::size_t>(type)];
        for (std::size_t i = 0; i < table.size(); ++i) {
            const QString section = HighScoreSection(static_cast<GameType>(type), static_cast<int>(i) + 1);
            ASSERT_TRUE(WriteSettingString(section, "Name", table[i].name));
            ASSERT_TRUE(WriteSettingInt(section, "Score", table[i].score));
            ASSERT_TRUE(WriteSettingInt(section, "GameType", table[i].gameType));
        }
    }
    const std::optional<QByteArray> keyByKey = sandbox.ReadSettingsFile();

    sandbox.WriteSettingsFile(before);
    ASSERT_TRUE(SaveHighScores(tables));
    EXPECT_EQ(sandbox.ReadSettingsFile(), keyByKey);
    EXPECT_EQ(ReadSettingString("Player33", "Name"), QStringLiteral("Beyond"));
    EXPECT_EQ(ReadSettingString("Player13", "Name"), QStringLiteral("P100"));
}

// Breaks if a game type outside 0 to 5 reaches a table or the file.
TEST_F(HighScoresTest, GameTypeOutsideTheTablesChangesNothing) {
    HighScoreTables tables = Loaded();
    const HighScoreTables before = tables;
    InsertHighScore(tables, 100, "Nobody", static_cast<GameType>(-1));
    InsertHighScore(tables, 100, "Nobody", static_cast<GameType>(kGameTypeCount));
    EXPECT_TRUE(SameEntries(tables, before));
    EXPECT_FALSE(sandbox.ReadSettingsFile().has_value());
}

// Breaks if a settings file that cannot be written undoes the insertion in memory: the tables
// in memory are the truth for the rest of the run.
TEST_F(HighScoresTest, FailedSaveKeepsTheInsertionInMemory) {
    HighScoreTables tables = Loaded();
    ASSERT_TRUE(QDir().mkpath(sandbox.SettingsFile()));
    EXPECT_FALSE(SaveHighScores(tables));
    InsertHighScore(tables, 42, "Kept", GameType::SixKinds);
    EXPECT_EQ(tables[0][0].name, QStringLiteral("Kept"));
    EXPECT_EQ(BestScore(tables[0]), 42);
}

// Breaks if a waiting entry is not read back as it was kept, if a declined one stays, or if
// stored values that are no entry (no score, a game type outside the tables) are taken for one.
TEST_F(HighScoresTest, APendingEntryIsReadBackAsKeptAndNothingElseIsOne) {
    EXPECT_EQ(LoadPendingEntry(), std::nullopt);
    ASSERT_TRUE(SavePendingEntry({77, kHard}));
    EXPECT_EQ(LoadPendingEntry(), (PendingEntry{77, kHard}));
    ASSERT_TRUE(DropPendingEntry());
    EXPECT_EQ(LoadPendingEntry(), std::nullopt);
    EXPECT_EQ(sandbox.ReadSettingsFile(), QByteArray("[Settings]\n")) << "no key is left behind";

    struct Case {
        const char* stored;
        std::optional<PendingEntry> expected;
    };
    const std::vector<Case> cases = {
        {"PendingScore=120\nPendingGameType=5", PendingEntry{120, GameType::Custom}},
        {"PendingScore=120\nPendingGameType=0", PendingEntry{120, GameType::SixKinds}},
        {"PendingScore=120\nPendingGameType=6", std::nullopt},
        {"PendingScore=120\nPendingGameType=-1", std::nullopt},
        {"PendingScore=120", std::nullopt},
        {"PendingGameType=1", std::nullopt},
        {"PendingScore=\nPendingGameType=1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        sandbox.WriteSettingsFile(QByteArray("[Settings]\n") + c.stored + "\n");
        EXPECT_EQ(LoadPendingEntry(), c.expected);
    }
}

// Breaks if entering a waiting entry can leave it both waiting and in the table (a kill between
// two writes would enter it twice) or neither, or if the entry goes where InsertHighScore would
// not put it.
TEST_F(HighScoresTest, APendingEntryGoesIntoTheTableAndStopsWaitingInOneWrite) {
    sandbox.WriteSettingsFile("[Settings]\nLastPlayer=Bo\nPendingScore=85\nPendingGameType=1\n"
                              "[Player11]\nName=Ann\nScore=90\n[Player12]\nName=Cy\nScore=80\n");
    HighScoreTables tables = Loaded();
    HighScoreTables expected = tables;
    InsertHighScore(expected, 85, QStringLiteral("Di"), kStandard);
    sandbox.WriteSettingsFile("[Settings]\nLastPlayer=Bo\nPendingScore=85\nPendingGameType=1\n"
                              "[Player11]\nName=Ann\nScore=90\n[Player12]\nName=Cy\nScore=80\n");
    const std::optional<PendingEntry> entry = LoadPendingEntry();
    ASSERT_TRUE(entry.has_value());
    ASSERT_TRUE(EnterPendingEntry(tables, *entry, QStringLiteral("Di")));
    EXPECT_TRUE(SameEntries(tables, expected));
    EXPECT_TRUE(SameEntries(Loaded(), expected));
    EXPECT_EQ(LoadPendingEntry(), std::nullopt);
    EXPECT_EQ(ReadSettingString("Settings", "LastPlayer"), QStringLiteral("Bo"));
}

// Breaks if a waiting entry that a full disk keeps out of the settings file shows in the tables
// all the same, stops waiting, or damages the file, or if it is not entered once there is room.
TEST_F(HighScoresTest, APendingEntryAFullDiskRefusesStaysOutOfTheTableAndWaiting) {
    test::SmallDisk disk(sandbox.Documents().toStdString(), 64 * 1024);
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Refusal();
    }
    ASSERT_TRUE(SavePendingEntry({77, kStandard}));
    const QByteArray before = sandbox.ReadSettingsFile().value_or(QByteArray());
    HighScoreTables tables = Loaded();
    const HighScoreTables empty = tables;
    disk.Fill();

    EXPECT_FALSE(EnterPendingEntry(tables, {77, kStandard}, QStringLiteral("Ann")));
    EXPECT_TRUE(SameEntries(tables, empty)) << "the tables show only what is on disk";
    EXPECT_EQ(sandbox.ReadSettingsFile(), before);
    EXPECT_EQ(LoadPendingEntry(), (PendingEntry{77, kStandard}));

    disk.Free();
    ASSERT_TRUE(EnterPendingEntry(tables, {77, kStandard}, QStringLiteral("Ann")));
    EXPECT_EQ(TableOf(tables, kStandard)[0].name, QStringLiteral("Ann"));
    EXPECT_TRUE(SameEntries(Loaded(), tables));
    EXPECT_EQ(LoadPendingEntry(), std::nullopt);
}

} // namespace
} // namespace orvi
