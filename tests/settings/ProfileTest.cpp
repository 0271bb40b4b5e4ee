// The first-run marker in the per-user profile, seen across separate starts of the game.

#include "Probe.h"
#include "SettingsSandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace orvi {
namespace {

using test::ProbeResult;
using test::RunProbe;
using test::SettingsSandbox;

class ProfileTest : public ::testing::Test {
protected:
    QString ProfileFile() const { return sandbox.ConfigHome() + "/Orvi3D/orvi.conf"; }

    // The marker as a new start of the game reads it.
    QString FirstRunAtStart() const {
        const ProbeResult result = RunProbe(sandbox, {"first-run"});
        return result.exitCode == 0 ? result.lines.value(0) : QStringLiteral("probe failed");
    }

    SettingsSandbox sandbox;
};

// Breaks if a fresh profile does not read as a first run, or if reading creates the profile.
TEST_F(ProfileTest, FreshProfileReadsAsFirstRun) {
    EXPECT_EQ(FirstRunAtStart(), QStringLiteral("1"));
    EXPECT_FALSE(QFileInfo::exists(ProfileFile()));
}

// Breaks if the cleared marker is lost between starts, is kept in the settings file, or comes
// back when the settings file is deleted or claims otherwise.
TEST_F(ProfileTest, ClearedMarkerStaysClearedWhateverTheSettingsFileHolds) {
    ASSERT_EQ(RunProbe(sandbox, {"write-int", "Settings", "Language", "1"}).exitCode, 0);
    ASSERT_EQ(RunProbe(sandbox, {"clear-first-run"}).exitCode, 0);
    EXPECT_EQ(FirstRunAtStart(), QStringLiteral("0"));
    EXPECT_EQ(FirstRunAtStart(), QStringLiteral("0"));

    QFile profile(ProfileFile());
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    const QByteArray text = profile.readAll();
    EXPECT_TRUE(text.contains("[Cfg]")) << text.constData();
    EXPECT_TRUE(text.contains("fft=0")) << text.constData();
    EXPECT_FALSE(sandbox.ReadSettingsFile().value_or(QByteArray()).contains("fft"));

    ASSERT_TRUE(QFile::remove(sandbox.SettingsFile()));
    EXPECT_EQ(FirstRunAtStart(), QStringLiteral("0"));
    sandbox.WriteSettingsFile("[Cfg]\nfft=1\n");
    EXPECT_EQ(FirstRunAtStart(), QStringLiteral("0"));
}

// Breaks if the profile is opened in a way that waits for a writer: a FIFO in its place would
// stall every start before any window appears.
TEST_F(ProfileTest, AFifoInThePlaceOfTheProfileReadsAsAFreshOne) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ProfileFile()).absolutePath()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(ProfileFile()).constData(), 0600), 0);
    EXPECT_EQ(FirstRunAtStart(), QStringLiteral("1"));
    EXPECT_NE(RunProbe(sandbox, {"clear-first-run"}).exitCode, 0);
    EXPECT_FALSE(QFileInfo(ProfileFile()).isFile());
}

} // namespace
} // namespace orvi
