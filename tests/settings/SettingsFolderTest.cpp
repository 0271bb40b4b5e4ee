// Where the settings file and the saved game live.

#include "Probe.h"
#include "SettingsSandbox.h"
#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace orvi {
namespace {

using test::ProbeResult;
using test::SettingsSandbox;

class SettingsFolderTest : public ::testing::Test {
protected:
    SettingsSandbox sandbox;
};

// Breaks if the documents folder is not used, not created when missing, or the folder does not
// end in a separator.
TEST_F(SettingsFolderTest, DocumentsFolderIsUsedAndCreatedWhenMissing) {
    ASSERT_FALSE(QFileInfo::exists(sandbox.Documents()));
    EXPECT_EQ(SettingsFolder(), sandbox.Documents() + "/");
    EXPECT_TRUE(QFileInfo(sandbox.Documents()).isDir());
    EXPECT_EQ(SettingsFilePath(), sandbox.Documents() + "/Orvi.ini");
    EXPECT_EQ(SavedGameFilePath(), sandbox.Documents() + "/Orvi.sav");
}

// Breaks if the desktop's own name for the documents folder (user-dirs.dirs) is ignored.
TEST_F(SettingsFolderTest, DocumentsFolderFollowsTheDesktopsUserDirs) {
    QFile dirs(sandbox.ConfigHome() + "/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    dirs.close();
    EXPECT_EQ(SettingsFolder(), sandbox.Home() + "/Dokumente/");
    ASSERT_TRUE(WriteSettingInt("Settings", "Language", 1));
    EXPECT_TRUE(QFileInfo::exists(sandbox.Home() + "/Dokumente/Orvi.ini"));
}

// Breaks if the folder is remembered from an earlier call instead of worked out again.
TEST_F(SettingsFolderTest, FolderIsWorkedOutOnEveryCall) {
    ASSERT_TRUE(WriteSettingInt("Settings", "Language", 1));
    const QString otherHome = sandbox.Root() + "/other-home";
    ASSERT_TRUE(QDir().mkpath(otherHome));
    qputenv("HOME", otherHome.toUtf8());
    EXPECT_EQ(SettingsFolder(), otherHome + "/Documents/");
    EXPECT_EQ(ReadSettingInt("Settings", "Language", 0), 0);
    ASSERT_TRUE(WriteSettingInt("Settings", "Language", 2));
    EXPECT_TRUE(QFileInfo::exists(otherHome + "/Documents/Orvi.ini"));
    EXPECT_EQ(sandbox.ReadSettingsFile(), QByteArray("[Settings]\nLanguage=1\n"));
}

// Breaks if a missing documents folder is not replaced by the folder of the running program.
TEST_F(SettingsFolderTest, ExecutableFolderStandsInForMissingDocuments) {
    sandbox.BlockDocuments();
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    EXPECT_EQ(SettingsFolder(), QFileInfo(program).absolutePath() + "/");
}

// Breaks if, without a documents folder, the files are not created beside the executable of
// the game itself (a copy of a program in a folder of its own shows whose folder is taken).
TEST_F(SettingsFolderTest, FilesAreCreatedBesideTheExecutableWithoutDocuments) {
    const QString binFolder = sandbox.Root() + "/bin";
    const QString copy = binFolder + "/orvi";
    ASSERT_TRUE(QDir().mkpath(binFolder));
    ASSERT_TRUE(QFile::copy(test::ProbeProgram(), copy));
    sandbox.BlockDocuments();

    const ProbeResult folder = test::RunProbe(sandbox, {"folder"}, copy);
    ASSERT_EQ(folder.exitCode, 0);
    EXPECT_EQ(folder.lines, QStringList({binFolder + "/", binFolder + "/Orvi.sav"}));

    const ProbeResult write =
        test::RunProbe(sandbox, {"write-int", "Settings", "Language", "1"}, copy);
    EXPECT_EQ(write.exitCode, 0);
    QFile written(binFolder + "/Orvi.ini");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("[Settings]\nLanguage=1\n"));
}

} // namespace
} // namespace orvi
