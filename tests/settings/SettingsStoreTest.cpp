// Reading and writing single values of the settings file, and what the file looks like after.

#include "SettingsStore.h"

#include "SettingsSandbox.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace orvi {
namespace {

using test::SettingsSandbox;

constexpr char kHandEdited[] = "; kept by hand\n"
                               "[Settings]\n"
                               "Language=1\n"
                               "SFX=0\n"
                               "Hints = 1\n"
                               "\n"
                               "[Player01]\n"
                               "Name=Ann\n"
                               "Score=120\n";

class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsSandbox sandbox;
};

// Breaks if a missing file, section or key yields anything but the caller's default, or if a
// read creates the file.
TEST_F(SettingsStoreTest, MissingFileSectionOrKeyYieldsTheDefault) {
    EXPECT_EQ(ReadSettingInt("Settings", "BoardSize", 9), 9);
    EXPECT_EQ(ReadSettingString("Player01", "Name"), QString());
    EXPECT_FALSE(sandbox.ReadSettingsFile().has_value());

    sandbox.WriteSettingsFile(kHandEdited);
    EXPECT_EQ(ReadSettingInt("Settings", "BoardSize", 9), 9);
    EXPECT_EQ(ReadSettingInt("Player02", "Score", -3), -3);
    EXPECT_EQ(ReadSettingString("Player01", "GameType"), QString());
}

// Breaks if integers are read with a whole-text conversion (which gives 0 for "12abc"), without
// the sign, or wrap around beyond 32 bits.
TEST_F(SettingsStoreTest, IntegersAreReadFromTheLeadingNumber) {
    struct Case {
        const char* stored;
        int expected;
    };
    const std::vector<Case> cases = {
        {"42", 42},
        {"-7", -7},
        {"+5", 5},
        {"  12", 12},
        {"12abc", 12},
        {"3.9", 3},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"--3", 0},
        {"x1", 0},
        {"\xd9\xa3", 0}, // an Arabic-Indic three is no decimal digit
        {"2147483647", INT_MAX},
        {"99999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        sandbox.WriteSettingsFile(QByteArray("[Settings]\nValue=") + c.stored + "\n");
        EXPECT_EQ(ReadSettingInt("Settings", "Value", 77), c.expected);
    }
}

// Breaks if long texts come back whole, are cut short of 519 characters, or are cut between
// the halves of a character outside the basic plane.
TEST_F(SettingsStoreTest, TextsComeBackCutTo519Characters) {
    const QString name600(600, u'n');
    ASSERT_TRUE(WriteSettingString("Player01", "Name", name600));
    EXPECT_EQ(ReadSettingString("Player01", "Name"), name600.left(519));

    const QString exact(519, u'e');
    ASSERT_TRUE(WriteSettingString("Player02", "Name", exact));
    EXPECT_EQ(ReadSettingString("Player02", "Name"), exact);

    const QString smiley = QString::fromUtf8("\xf0\x9f\x98\x80");
    ASSERT_TRUE(WriteSettingString("Player03", "Name", QString(518, u's') + smiley + smiley));
    EXPECT_EQ(ReadSettingString("Player03", "Name"), QString(518, u's'));

    ASSERT_TRUE(WriteSettingInt("Player04", "Score", -12));
    EXPECT_EQ(ReadSettingString("Player04", "Score"), QStringLiteral("-12"));
}

// Breaks if a write moves, reorders or rewrites anything but the one value it replaces.
TEST_F(SettingsStoreTest, ExistingValueIsReplacedWhereItStands) {
    sandbox.WriteSettingsFile(kHandEdited);
    ASSERT_TRUE(WriteSettingInt("Settings", "SFX", 1));
    ASSERT_TRUE(WriteSettingString("Player01", "Name", "Bea"));
    ASSERT_TRUE(WriteSettingInt("Settings", "Hints", 0));
    EXPECT_EQ(sandbox.ReadSettingsFile(), QByteArray("; kept by hand\n"
                                                     "[Settings]\n"
                                                     "Language=1\n"
                                                     "SFX=1\n"
                                                     "Hints =0\n"
                                                     "\n"
                                                     "[Player01]\n"
                                                     "Name=Bea\n"
                                                     "Score=120\n"));
}

// Breaks if a missing key lands outside its section (or after the blank line that parts it from
// the next), or a missing section anywhere but at the end.
TEST_F(SettingsStoreTest, MissingKeyJoinsItsSectionAndMissingSectionGoesLast) {
    sandbox.WriteSettingsFile(kHandEdited);
    ASSERT_TRUE(WriteSettingInt("Settings", "BoardSize", 11));
    ASSERT_TRUE(WriteSettingInt("Player02", "Score", 5));
    ASSERT_TRUE(WriteSettingString("Player02", "Name", ""));
    EXPECT_EQ(sandbox.ReadSettingsFile(), QByteArray("; kept by hand\n"
                                                     "[Settings]\n"
                                                     "Language=1\n"
                                                     "SFX=0\n"
                                                     "Hints = 1\n"
                                                     "BoardSize=11\n"
                                                     "\n"
                                                     "[Player01]\n"
                                                     "Name=Ann\n"
                                                     "Score=120\n"
                                                     "\n"
                                                     "[Player02]\n"
                                                     "Score=5\n"
                                                     "Name=\n"));
    EXPECT_EQ(ReadSettingInt("Settings", "BoardSize", 0), 11);
}

// Breaks if an odd but valid file is misread or loses its form when one value is written:
// Windows line breaks, a byte-order mark, no final line break, repeated sections, keys before
// the first section, names in other letter case.
TEST_F(SettingsStoreTest, HandEditedFilesKeepTheirFormAcrossAWrite) {
    struct Case {
        const char* name;
        QByteArray before;
        int readBefore;   // what Settings/A reads before the write (default -1)
        QByteArray after; // after writing Settings/A = 2
    };
    const std::vector<Case> cases = {
        {"windows line breaks", "[Settings]\r\nA=1\r\nB=x\r\n", 1, "[Settings]\r\nA=2\r\nB=x\r\n"},
        {"byte-order mark", "\xef\xbb\xbf[Settings]\nB=1\n", -1,
         "\xef\xbb\xbf[Settings]\nB=1\nA=2\n"},
        {"no final line break", "[Settings]\nA=1", 1, "[Settings]\nA=2\n"},
        {"repeated section", "[Settings]\nA=1\n[Other]\n[Settings]\nA=9\n", 1,
         "[Settings]\nA=2\n[Other]\n[Settings]\nA=9\n"},
        {"key before any section", "A=5\n[Settings]\n", -1, "A=5\n[Settings]\nA=2\n"},
        {"letter case", "[SETTINGS]\na=1\n", 1, "[SETTINGS]\na=2\n"},
        {"spaced header", "  [ Settings ]  \nA=1\n", 1, "  [ Settings ]  \nA=2\n"},
        {"empty file", "", -1, "[Settings]\nA=2\n"},
        {"comment only", "; nothing yet\n", -1, "; nothing yet\n\n[Settings]\nA=2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sandbox.WriteSettingsFile(c.before);
        EXPECT_EQ(ReadSettingInt("Settings", "A", -1), c.readBefore);
        ASSERT_TRUE(WriteSettingInt("Settings", "A", 2));
        EXPECT_EQ(sandbox.ReadSettingsFile(), c.after);
        EXPECT_EQ(ReadSettingInt("Settings", "A", -1), 2);
    }
}

// Breaks if a name with line breaks can start new keys or sections in the file.
TEST_F(SettingsStoreTest, LineBreaksInAValueCannotAddKeys) {
    ASSERT_TRUE(WriteSettingString("Player01", "Name", "Eve\n[Settings]\nLanguage=2\r\nSFX=0"));
    EXPECT_EQ(ReadSettingInt("Settings", "Language", 0), 0);
    EXPECT_EQ(ReadSettingInt("Settings", "SFX", 1), 1);
    EXPECT_EQ(ReadSettingString("Player01", "Name"),
              QStringLiteral("Eve [Settings] Language=2  SFX=0"));
    EXPECT_EQ(sandbox.ReadSettingsFile(),
              QByteArray("[Player01]\nName=Eve [Settings] Language=2  SFX=0\n"));
}

// Breaks if names are stored in any encoding but UTF-8, or do not come back as written.
TEST_F(SettingsStoreTest, NamesInAnyScriptRoundTripAsUtf8) {
    const std::vector<QByteArray> names = {
        "J\xc3\xbcrgen Gr\xc3\xb6\xc3\x9f"
        "e", // Jürgen Größe
        "\xc3\x84rger \xc3\x96l \xc3\x9c"
        "bel",                                               // Ärger Öl Übel
        "\xd0\xa1\xd0\xb5\xd1\x80\xd0\xb3\xd0\xb5\xd0\xb9",  // Сергей
        "\xd0\x81\xd0\xbb\xd0\xba\xd0\xb0 \xd1\x91\xd0\xb6", // Ёлка ёж
        "\xf0\x9f\x8e\xb1 8-ball",
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QString section = QStringLiteral("Player0%1").arg(i + 1);
        ASSERT_TRUE(WriteSettingString(section, "Name", QString::fromUtf8(names[i])));
    }
    const QByteArray file = sandbox.ReadSettingsFile().value_or(QByteArray());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].constData());
        const QString section = QStringLiteral("Player0%1").arg(i + 1);
        EXPECT_EQ(ReadSettingString(section, "Name"), QString::fromUtf8(names[i]));
        EXPECT_TRUE(file.contains("Name=" + names[i] + "\n"));
    }
}

// Breaks if the store keeps a copy of the file between calls: changes made to the file behind
// its back must be seen by the next read and survive the next write.
TEST_F(SettingsStoreTest, EveryCallSeesTheFileAsItIsOnDisk) {
    ASSERT_TRUE(WriteSettingInt("Settings", "Language", 1));
    sandbox.WriteSettingsFile("[Settings]\nLanguage=2\nExtra=kept\n");
    EXPECT_EQ(ReadSettingInt("Settings", "Language", 0), 2);
    ASSERT_TRUE(WriteSettingInt("Settings", "SFX", 0));
    EXPECT_EQ(sandbox.ReadSettingsFile(),
              QByteArray("[Settings]\nLanguage=2\nExtra=kept\nSFX=0\n"));
    ASSERT_TRUE(QFile::remove(sandbox.SettingsFile()));
    EXPECT_EQ(ReadSettingInt("Settings", "Language", 0), 0);
}

// Breaks if one batch write leaves a different file than the same writes made one by one.
TEST_F(SettingsStoreTest, BatchWriteLeavesTheFileOfSingleWrites) {
    const std::vector<SettingWrite> writes = {
        {"Settings", "SFX", "1"},           {"Player01", "Score", "300"},
        {"Settings", "BoardSize", "15"},    {"Player02", "Name", "Zo\xc3\xab"},
        {"Player02", "Score", "250"},       {"Player01", "Score", "310"},
        {"Player03", "Name", "two\nlines"},
    };
    sandbox.WriteSettingsFile(kHandEdited);
    for (const SettingWrite& write : writes) {
        ASSERT_TRUE(WriteSettingString(write.section, write.key, *write.text));
    }
    const std::optional<QByteArray> singly = sandbox.ReadSettingsFile();

    sandbox.WriteSettingsFile(kHandEdited);
    ASSERT_TRUE(WriteSettings(writes));
    EXPECT_EQ(sandbox.ReadSettingsFile(), singly);
    EXPECT_EQ(ReadSettingInt("Player01", "Score", 0), 310);
}

// Breaks if a write without a text does more than take its key's line out: the lines around
// it, a key of the same name in another section and a repeated removal must stay as they are.
TEST_F(SettingsStoreTest, AWriteWithoutTextRemovesOnlyItsKey) {
    sandbox.WriteSettingsFile(kHandEdited);
    ASSERT_TRUE(WriteSettings({{"Player01", "Score", "300"}, {"Settings", "SFX", std::nullopt}}));
    EXPECT_EQ(sandbox.ReadSettingsFile(),
              QByteArray("; kept by hand\n[Settings]\nLanguage=1\nHints = 1\n\n[Player01]\n"
                         "Name=Ann\nScore=300\n"));
    EXPECT_EQ(ReadSettingInt("Settings", "SFX", 7), 7);
    ASSERT_TRUE(WriteSettings({{"Settings", "SFX", std::nullopt},
                               {"Nowhere", "Score", std::nullopt},
                               {"Player01", "score", std::nullopt}}));
    EXPECT_EQ(sandbox.ReadSettingsFile(),
              QByteArray("; kept by hand\n[Settings]\nLanguage=1\nHints = 1\n\n[Player01]\n"
                         "Name=Ann\n"));
}

// Breaks if writing leaves temporary files behind in the user's documents folder.
TEST_F(SettingsStoreTest, WritesLeaveOnlyTheSettingsFile) {
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(WriteSettingInt("Settings", "Language", i));
    }
    ASSERT_TRUE(WriteSettings({{"Settings", "SFX", "0"}, {"Settings", "Hints", "0"}}));
    EXPECT_EQ(QDir(sandbox.Documents()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Orvi.ini")});
}

} // namespace
} // namespace orvi
