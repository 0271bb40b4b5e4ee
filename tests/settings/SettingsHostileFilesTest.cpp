// The settings file against what a player's disk may hold in its place, and the texts it keeps.

#include "HangGuard.h"
#include "GameBoard.h"
#include "GameSettings.h"
#include "SettingsSandbox.h"
#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace orvi {
namespace {

using test::SettingsSandbox;

// The permission bits of a file, following links.
mode_t Mode(const QString& path) {
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

using test::HangGuard;

class SettingsHostileFilesTest : public ::testing::Test {
protected:
    SettingsSandbox sandbox;
};

// Breaks if reading opens the settings file in a way that waits for a writer: a FIFO named
// Orvi.ini would block the program before any window appears. A FIFO is no settings file:
// the defaults, and no write.
TEST_F(SettingsHostileFilesTest, AFifoReadsAsTheDefaultsAndIsNeverWritten) {
    const HangGuard guard;
    ASSERT_TRUE(QDir().mkpath(sandbox.Documents()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(sandbox.SettingsFile()).constData(), 0600), 0);
    EXPECT_EQ(ReadSettingInt("Settings", "BoardSize", 9), 9);
    EXPECT_EQ(ReadSettingString("Player01", "Name"), QString());
    EXPECT_FALSE(WriteSettingInt("Settings", "Language", 1));
    struct stat st = {};
    ASSERT_EQ(::lstat(QFile::encodeName(sandbox.SettingsFile()).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Breaks if the reader and the writer split lines differently: a value ending in a carriage
// return would read back with it, then lose it as soon as any other key is written; or a line
// would change its break when another one is written.
TEST_F(SettingsHostileFilesTest, EveryValueKeepsItsTextWhenAnotherIsWritten) {
    struct Case {
        const char* name;
        QByteArray before;
        QString nameValue; // what Player01/Name reads, before and after
        QByteArray after;  // after writing Player01/Score = 5
    };
    const std::vector<Case> cases = {
        {"stray carriage return in a file of line feeds", "[Player01]\nName=Ann\r\r\nScore=1\n",
         "Ann\r", "[Player01]\nName=Ann\r\r\nScore=5\n"},
        {"stray carriage return on the last line", "[Player01]\nScore=1\nName=Ann\r", "Ann\r",
         "[Player01]\nScore=5\nName=Ann\r\r\n"},
        {"mixed line breaks", "[Player01]\r\nName=Ann\nScore=1\r\n", "Ann",
         "[Player01]\r\nName=Ann\nScore=5\r\n"},
        {"carriage return inside a value", "[Player01]\nName=A\rB\nScore=1\n", "A\rB",
         "[Player01]\nName=A\rB\nScore=5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sandbox.WriteSettingsFile(c.before);
        EXPECT_EQ(ReadSettingString("Player01", "Name"), c.nameValue);
        ASSERT_TRUE(WriteSettingInt("Player01", "Score", 5));
        EXPECT_EQ(sandbox.ReadSettingsFile(), c.after);
        EXPECT_EQ(ReadSettingString("Player01", "Name"), c.nameValue);
        EXPECT_EQ(ReadSettingInt("Player01", "Score", 0), 5);
    }
}

// Breaks if a write resets the mode the player gave the file, or replaces a link by a file.
TEST_F(SettingsHostileFilesTest, AWriteKeepsTheFileModeAndTheLink) {
    sandbox.WriteSettingsFile("[Settings]\nLanguage=1\n");
    const QFileDevice::Permissions mode =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(sandbox.SettingsFile(), mode));
    ASSERT_TRUE(WriteSettingInt("Settings", "Language", 2));
    EXPECT_EQ(Mode(sandbox.SettingsFile()), 0640u);

    const QString target = sandbox.Root() + "/synced/orvi-settings.ini";
    ASSERT_TRUE(QDir().mkpath(sandbox.Root() + "/synced"));
    ASSERT_TRUE(QFile::rename(sandbox.SettingsFile(), target));
    ASSERT_TRUE(QFile::link(target, sandbox.SettingsFile()));
    ASSERT_TRUE(WriteSettingInt("Settings", "SFX", 0));
    EXPECT_EQ(QFileInfo(sandbox.SettingsFile()).symLinkTarget(), target);
    EXPECT_EQ(ReadSettingInt("Settings", "Language", 0), 2);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("[Settings]\nLanguage=2\nSFX=0\n"));
    EXPECT_EQ(Mode(target), 0640u);
    EXPECT_EQ(QDir(sandbox.Root() + "/synced").entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("orvi-settings.ini")});
}

// Breaks if an unchanged file is trusted by its size and time alone while those may not yet
// show a change: a file rewritten in place, at once and at the same size, must be read again.
TEST_F(SettingsHostileFilesTest, AFileRewrittenInPlaceAtTheSameSizeIsReadAgain) {
    for (int round = 0; round < 20; ++round) {
        const int value = round % 2 == 0 ? 1 : 2;
        sandbox.WriteSettingsFile(QByteArray("[Settings]\nLanguage=") + QByteArray::number(value) +
                                  "\n");
        EXPECT_EQ(ReadSettingInt("Settings", "Language", 0), value) << "round " << round;
        EXPECT_EQ(ReadSettingInt("Settings", "Language", 0), value) << "round " << round;
    }
}

// Breaks if a line size at the 32-bit limit, as a hand-edited file may hold it, overflows in
// the rules (the sanitized suite stops there) instead of simply never making a line.
TEST_F(SettingsHostileFilesTest, ALineSizeAtTheLimitIsPlayedSafely) {
    sandbox.WriteSettingsFile("[Settings]\nLineSize=2147483647\nBoardSize=9\n");
    const GameParameters p = ReadGameParameters();
    EXPECT_EQ(p.lineSize, INT_MAX);
    GameBoard board;
    GemList gems;
    ASSERT_TRUE(board.NewGame(p, gems));
    for (int x = 0; x < 9; ++x) {
        board.cells[CellIndex(x, 4)] = board.palette[0] + 1;
    }
    board.RebuildFreeCells(false);
    EXPECT_FALSE(board.RemoveLines(gems));
    EXPECT_FALSE(board.CanUseJoker());
}

} // namespace
} // namespace orvi
