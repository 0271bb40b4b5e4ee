// Each setting of the game through its typed reader and writer.

#include "GameSettings.h"

#include "SettingsSandbox.h"
#include "SmallDisk.h"

#include <gtest/gtest.h>
#include <vector>

namespace orvi {
namespace {

using test::SettingsSandbox;

class GameSettingsTest : public ::testing::Test {
protected:
    SettingsSandbox sandbox;
};

// Breaks if a fresh system does not start in English with effects and hints on and the
// standard game (9 by 9, 7 kinds, 3 added, rows of 5, not hard), or if reading makes a file.
TEST_F(GameSettingsTest, FreshSystemStartsWithTheDefaults) {
    EXPECT_EQ(ReadLanguage(), Language::English);
    EXPECT_TRUE(ReadSoundEffectsOn());
    EXPECT_TRUE(ReadHintsOn());
    const GameParameters game = ReadGameParameters();
    EXPECT_EQ(game.boardSize, 9);
    EXPECT_EQ(game.gemTypes, 7);
    EXPECT_EQ(game.addCount, 3);
    EXPECT_EQ(game.lineSize, 5);
    EXPECT_FALSE(game.hard);
    EXPECT_FALSE(sandbox.ReadSettingsFile().has_value());
}

// Breaks if a stored language outside 0 to 2 selects anything but English.
TEST_F(GameSettingsTest, LanguageOutsideZeroToTwoMeansEnglish) {
    struct Case {
        const char* stored;
        Language expected;
    };
    const std::vector<Case> cases = {
        {"0", Language::English}, {"1", Language::German},           {"2", Language::Russian},
        {"3", Language::English}, {"-1", Language::English},         {"German", Language::English},
        {"", Language::English},  {"2147483647", Language::English}, {"1st", Language::German},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        sandbox.WriteSettingsFile(QByteArray("[Settings]\nLanguage=") + c.stored + "\n");
        EXPECT_EQ(ReadLanguage(), c.expected);
    }
    ASSERT_TRUE(WriteLanguage(Language::Russian));
    EXPECT_EQ(ReadLanguage(), Language::Russian);
}

// Breaks if a stored theme that is not one of the game's, in any spelling, is shown, or a fresh
// system starts in another than the first; the theme is stored under its own name.
TEST_F(GameSettingsTest, ThemeIsOneOfTheGamesOrTheFirst) {
    EXPECT_EQ(ReadTheme(), QStringLiteral("granite"));
    struct Case {
        const char* stored;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"granite", "granite"},    {"slate", "slate"},     {"wood", "wood"}, {"Wood", "granite"},
        {"wood.theme", "granite"}, {"../wood", "granite"}, {"", "granite"},  {"marble", "granite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        sandbox.WriteSettingsFile(QByteArray("[Settings]\nTheme=") + c.stored + "\n");
        EXPECT_EQ(ReadTheme(), QString::fromLatin1(c.expected));
    }
    ASSERT_TRUE(WriteTheme(QStringLiteral("wood")));
    EXPECT_EQ(ReadTheme(), QStringLiteral("wood"));
    EXPECT_TRUE(sandbox.ReadSettingsFile()->contains("Theme=wood"));
}

// Breaks if flags are stored as anything but 0 and 1, or read as on only for exactly 1.
TEST_F(GameSettingsTest, FlagsAreStoredAsZeroOrOneAndReadAsNonzero) {
    struct Case {
        const char* stored;
        bool on;
    };
    const std::vector<Case> cases = {
        {"1", true}, {"0", false}, {"7", true}, {"-1", true}, {"on", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        sandbox.WriteSettingsFile(QByteArray("[Settings]\nSFX=") + c.stored +
                                  "\nHints=" + c.stored + "\nHard=" + c.stored + "\n");
        EXPECT_EQ(ReadSoundEffectsOn(), c.on);
        EXPECT_EQ(ReadHintsOn(), c.on);
        EXPECT_EQ(ReadGameParameters().hard, c.on);
    }
    sandbox.WriteSettingsFile("");
    ASSERT_TRUE(WriteSoundEffectsOn(false));
    ASSERT_TRUE(WriteHintsOn(true));
    EXPECT_EQ(sandbox.ReadSettingsFile(), QByteArray("[Settings]\nSFX=0\nHints=1\n"));
    EXPECT_FALSE(ReadSoundEffectsOn());
    EXPECT_TRUE(ReadHintsOn());
}

// Breaks if the five game parameters are written under other keys, in another order, or read
// back differently.
TEST_F(GameSettingsTest, GameParametersAreWrittenTogetherInTheirOrder) {
    const GameParameters custom{
        .boardSize = 11, .gemTypes = 6, .addCount = 2, .lineSize = 4, .hard = true};
    ASSERT_TRUE(WriteGameParameters(custom));
    EXPECT_EQ(sandbox.ReadSettingsFile(),
              QByteArray("[Settings]\nBoardSize=11\nGemTypes=6\nAddGems=2\nLineSize=4\nHard=1\n"));
    const GameParameters read = ReadGameParameters();
    EXPECT_EQ(read.boardSize, 11);
    EXPECT_EQ(read.gemTypes, 6);
    EXPECT_EQ(read.addCount, 2);
    EXPECT_EQ(read.lineSize, 4);
    EXPECT_TRUE(read.hard);
    EXPECT_EQ(read.jokerStep, GameParameters::kDefaultJokerStep) << "the file keeps no step";
}

// Breaks if a stored game parameter the rules would refuse in a saved game reaches a new game:
// each such value leaves its default, the others are kept, and what is read can always start.
TEST_F(GameSettingsTest, StoredParametersOutOfTheRulesKeepTheirDefaults) {
    const GameParameters standard;
    struct Case {
        const char* stored;
        GameParameters expected;
    };
    const std::vector<Case> cases = {
        {"AddGems=2147483647", standard},
        {"AddGems=10", standard},
        {"AddGems=0", standard},
        {"AddGems=-3", standard},
        {"AddGems=9", {.addCount = 9}},
        {"BoardSize=5\nAddGems=6", {.boardSize = 5}},
        {"BoardSize=5\nAddGems=5", {.boardSize = 5, .addCount = 5}},
        {"BoardSize=15\nAddGems=15", {.boardSize = 15, .addCount = 15}},
        {"BoardSize=4\nAddGems=9", {.addCount = 9}},
        {"BoardSize=16\nAddGems=15", standard},
        {"BoardSize=-2147483648", standard},
        {"GemTypes=0", standard},
        {"GemTypes=17", standard},
        {"GemTypes=16\nAddGems=1", {.gemTypes = 16, .addCount = 1}},
        {"LineSize=0", standard},
        {"LineSize=-1", standard},
        {"BoardSize=99\nGemTypes=99\nAddGems=99\nLineSize=-99\nHard=1", {.hard = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const QByteArray stored = QByteArray(c.stored).replace("\\n", "\n");
        sandbox.WriteSettingsFile("[Settings]\n" + stored + "\n");
        const GameParameters read = ReadGameParameters();
        EXPECT_EQ(read, c.expected);
        EXPECT_TRUE(read.Playable());
    }
}

// Breaks if the publishing key is not empty on a fresh system, or not read as it is stored.
TEST_F(GameSettingsTest, PublishingKeyIsEmptyUntilStoredAndReadAsStored) {
    EXPECT_EQ(ReadPublishingKey(), QString());
    sandbox.WriteSettingsFile("[Settings]\nPublishingKey=s3cr&t <key>\n");
    EXPECT_EQ(ReadPublishingKey(), QStringLiteral("s3cr&t <key>"));
}

// Breaks if the name offered at the next game over is not empty on a fresh system, or not the
// one last stored, markup and all.
TEST_F(GameSettingsTest, LastPlayerNameIsEmptyUntilStoredAndReadBackAsStored) {
    EXPECT_EQ(ReadLastPlayerName(), QString());
    ASSERT_TRUE(WriteLastPlayerName(QStringLiteral("Ann & <Bo> \u00c4")));
    EXPECT_EQ(ReadLastPlayerName(), QStringLiteral("Ann & <Bo> \u00c4"));
    ASSERT_TRUE(WriteLastPlayerName(QString()));
    EXPECT_EQ(ReadLastPlayerName(), QString());
}

// Breaks if a choice the player made while the disk was full is lost once there is room, if a
// later choice of the same option is overwritten by the older one that waited, or if a retry
// with nothing waiting writes the file.
TEST_F(GameSettingsTest, OptionsAFullDiskRefusedGoInWithTheNextWriteOrTry) {
    ASSERT_TRUE(WriteHintsOn(true));
    test::SmallDisk disk(sandbox.Documents().toStdString(), 64 * 1024);
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Refusal();
    }
    ASSERT_TRUE(WriteHintsOn(true)) << "the settings file goes onto the small disk";
    disk.Fill();
    EXPECT_FALSE(WriteSoundEffectsOn(false));
    EXPECT_FALSE(WriteLanguage(Language::German));
    EXPECT_FALSE(WriteHintsOn(false));
    EXPECT_FALSE(WriteLanguage(Language::Russian));
    EXPECT_FALSE(RetryUnwrittenOptions());
    EXPECT_TRUE(ReadSoundEffectsOn()) << "nothing reached the file";

    disk.Free();
    ASSERT_TRUE(RetryUnwrittenOptions());
    EXPECT_FALSE(ReadSoundEffectsOn());
    EXPECT_FALSE(ReadHintsOn());
    EXPECT_EQ(ReadLanguage(), Language::Russian);

    // Waiting choices also go in with the next option written, the newer one of a key winning.
    disk.Fill();
    EXPECT_FALSE(WriteSoundEffectsOn(true));
    EXPECT_FALSE(WriteLastPlayerName(QStringLiteral("Ann")));
    disk.Free();
    ASSERT_TRUE(WriteLastPlayerName(QStringLiteral("Bo")));
    EXPECT_TRUE(ReadSoundEffectsOn());
    EXPECT_EQ(ReadLastPlayerName(), QStringLiteral("Bo"));
    const auto file = sandbox.ReadSettingsFile();
    EXPECT_TRUE(RetryUnwrittenOptions());
    EXPECT_EQ(sandbox.ReadSettingsFile(), file);
}

// Breaks if the frame follows the desktop's colours before it was asked to, or if the choice is
// not kept.
TEST_F(GameSettingsTest, DesktopColoursAreOffUntilChosen) {
    EXPECT_FALSE(ReadDesktopColoursOn());
    ASSERT_TRUE(WriteDesktopColoursOn(true));
    EXPECT_TRUE(ReadDesktopColoursOn());
    EXPECT_TRUE(sandbox.ReadSettingsFile()->contains("DesktopColours=1"));
    ASSERT_TRUE(WriteDesktopColoursOn(false));
    EXPECT_FALSE(ReadDesktopColoursOn());
}

// Breaks if the marbles carry symbols before the player asked for them, if the choice is not
// kept under its own key, or if a hand-written number is read otherwise than the other flags.
TEST_F(GameSettingsTest, SymbolsAreOffUntilChosenAndKept) {
    EXPECT_FALSE(ReadSymbolsOn());
    ASSERT_TRUE(WriteSymbolsOn(true));
    EXPECT_TRUE(ReadSymbolsOn());
    EXPECT_TRUE(sandbox.ReadSettingsFile()->contains("Symbols=1"));
    ASSERT_TRUE(WriteSymbolsOn(false));
    EXPECT_FALSE(ReadSymbolsOn());
    EXPECT_TRUE(sandbox.ReadSettingsFile()->contains("Symbols=0"));
    const struct {
        const char* stored;
        bool on;
    } kCases[] = {{"Symbols=7", true},
                  {"Symbols=-1", true},
                  {"Symbols=0", false},
                  {"Symbols=yes", false},
                  {"Hints=0", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.stored);
        sandbox.WriteSettingsFile(QByteArray("[Settings]\n") + c.stored + "\n");
        EXPECT_EQ(ReadSymbolsOn(), c.on);
    }
}

// Breaks if the window's place is not kept in five plain keys, or if a file without a usable
// size gives a place to restore.
TEST_F(GameSettingsTest, TheWindowPlaceIsKeptInPlainKeys) {
    EXPECT_FALSE(ReadWindowPlacement().has_value());
    const WindowPlacement left{QRect(-40, 30, 1000, 820), true};
    ASSERT_TRUE(WriteWindowPlacement(left));
    EXPECT_EQ(ReadWindowPlacement(), left);
    const QByteArray file = *sandbox.ReadSettingsFile();
    for (const char* line : {"WindowX=-40", "WindowY=30", "WindowWidth=1000", "WindowHeight=820",
                             "WindowMaximised=1"}) {
        EXPECT_TRUE(file.contains(line)) << line;
    }
    for (const char* stored :
         {"WindowWidth=0\nWindowHeight=700", "WindowWidth=900", "WindowWidth=-5\nWindowHeight=700",
          "WindowWidth=wide\nWindowHeight=700"}) {
        SCOPED_TRACE(stored);
        sandbox.WriteSettingsFile(QByteArray("[Settings]\n") + stored + "\n");
        EXPECT_FALSE(ReadWindowPlacement().has_value());
    }
}

} // namespace
} // namespace orvi
