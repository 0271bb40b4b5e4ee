// What a write that cannot finish leaves behind: always a whole settings file, never a torn one.

#include "Probe.h"
#include "SettingsSandbox.h"
#include "SettingsStore.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace orvi {
namespace {

using test::ProbeResult;
using test::SettingsSandbox;

// The value the probe writes sits between other entries, so a torn file loses what follows it.
constexpr char kBefore[] = "[Settings]\nLanguage=2\nBulk=start\nSentinel=kept\n\n"
                           "[Player01]\nName=Ann\nScore=120\n";
constexpr qsizetype kBulkLength = 4 * 1024 * 1024;
// Only a guard against a probe that hangs; a healthy probe answers at once.
constexpr int kHangGuardMs = 120000;

QByteArray WithBulk(char letter) {
    QByteArray file(kBefore);
    file.replace("Bulk=start", "Bulk=" + QByteArray(kBulkLength, letter));
    return file;
}

// The file as it was, or as one of the probe's complete writes left it.
bool IsWhole(const QByteArray& file) {
    return file == QByteArray(kBefore) || file == WithBulk('a') || file == WithBulk('b');
}

// The writes the probe has reported since the last look, waiting a moment for news.
int FinishedWrites(QProcess& probe) {
    constexpr int kGlanceMs = 1;
    if (!probe.canReadLine()) {
        probe.waitForReadyRead(kGlanceMs);
    }
    int count = 0;
    while (probe.canReadLine()) {
        if (probe.readLine().trimmed() == "written") {
            ++count;
        }
    }
    return count;
}

class SettingsFailureTest : public ::testing::Test {
protected:
    SettingsSandbox sandbox;
};

// Breaks if the file is rewritten in place: whoever opens it while a large value is being
// written, or after the writer was killed in the middle of a write, would find it cut off, with
// the entries after the large value gone.
TEST_F(SettingsFailureTest, WriterSeenOrKilledMidWayLeavesAWholeFile) {
    constexpr int kWritesWatched = 12;
    sandbox.WriteSettingsFile(kBefore);
    QProcess probe;
    probe.setProcessEnvironment(sandbox.ProcessEnvironment());
    probe.start(test::ProbeProgram(), {"hammer", QString::number(kBulkLength)});
    ASSERT_TRUE(probe.waitForStarted(kHangGuardMs));

    int writes = 0;
    int tornSnapshots = 0;
    QDeadlineTimer hangGuard(kHangGuardMs);
    while (writes < kWritesWatched && probe.state() == QProcess::Running &&
           !hangGuard.hasExpired()) {
        if (!IsWhole(sandbox.ReadSettingsFile().value_or(QByteArray()))) {
            ++tornSnapshots;
        }
        writes += FinishedWrites(probe);
    }
    probe.kill();
    probe.waitForFinished();
    // A glance may find more than one finished write; the point is that enough were watched.
    EXPECT_GE(writes, kWritesWatched);
    EXPECT_EQ(tornSnapshots, 0);

    const QByteArray after = sandbox.ReadSettingsFile().value_or(QByteArray());
    EXPECT_TRUE(IsWhole(after)) << "file of " << after.size() << " bytes";
    EXPECT_EQ(ReadSettingString("Settings", "Sentinel"), QStringLiteral("kept"));
    EXPECT_EQ(ReadSettingString("Player01", "Name"), QStringLiteral("Ann"));
}

// Breaks if a write that runs out of room (a full disk, simulated by a file-size limit that
// even root must obey) damages the old file, reports success or leaves its scraps behind.
TEST_F(SettingsFailureTest, WriteThatRunsOutOfRoomLeavesTheOldFile) {
    sandbox.WriteSettingsFile(kBefore);
    const ProbeResult result = test::RunProbe(
        sandbox, {"write-capped", QString::number(64 * 1024), QString::number(1024 * 1024)});
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.lines, QStringList{QStringLiteral("refused")});
    EXPECT_EQ(sandbox.ReadSettingsFile(), QByteArray(kBefore));
    EXPECT_EQ(QDir(sandbox.Documents()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Orvi.ini")});
}

// Breaks if a settings file that is there but cannot be read is replaced by one that holds
// only the new value, or if reading it yields anything but the defaults.
TEST_F(SettingsFailureTest, UnreadableFileIsNeitherReadNorReplaced) {
    const QString inside = sandbox.SettingsFile() + "/inside";
    ASSERT_TRUE(QDir().mkpath(sandbox.SettingsFile()));
    QFile marker(inside);
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();

    EXPECT_EQ(ReadSettingInt("Settings", "Language", 0), 0);
    EXPECT_FALSE(WriteSettingInt("Settings", "Language", 1));
    EXPECT_FALSE(WriteSettings({{"Settings", "SFX", "0"}}));
    EXPECT_TRUE(QFileInfo(sandbox.SettingsFile()).isDir());
    EXPECT_TRUE(QFileInfo::exists(inside));
}

} // namespace
} // namespace orvi
