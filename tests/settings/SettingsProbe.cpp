// A small program the settings tests start as a separate process: a fresh start of the game as
// far as its settings go, and a writer that can be killed or starved of disk in mid-write.

#include "GameSettings.h"
#include "ProfileStore.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsage = 2;

constexpr int kFirstRunAbsent = 1;
constexpr char kBulkKey[] = "Bulk";

bool WriteBulk(qsizetype length, char letter) {
    return orvi::WriteSettingString(QString::fromLatin1(orvi::keys::kSettingsSection),
                                    QString::fromLatin1(kBulkKey), QString(length, QChar(letter)));
}

void Print(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int Result(bool done) {
    return done ? kSuccess : kFailure;
}

// Rewrites one very large value for ever, alternating two letters, and reports each write.
int Hammer(qsizetype length) {
    for (char letter = 'a';; letter = letter == 'a' ? 'b' : 'a') {
        if (WriteBulk(length, letter)) {
            Print(QStringLiteral("written"));
        }
    }
}

// Writes a value too large for the file-size limit, as a full disk would refuse it.
int WriteCapped(rlim_t limit, qsizetype length) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit cap{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &cap) != 0) {
        return kUsage;
    }
    const bool done = WriteBulk(length, 'c');
    Print(done ? QStringLiteral("written") : QStringLiteral("refused"));
    return kSuccess;
}

int Run(const QStringList& args) {
    const QString command = args.value(1);
    if (command == QLatin1String("folder")) {
        Print(orvi::SettingsFolder());
        Print(orvi::SavedGameFilePath());
        return kSuccess;
    }
    if (command == QLatin1String("write-int") && args.size() == 5) {
        return Result(orvi::WriteSettingInt(args[2], args[3], args[4].toInt()));
    }
    if (command == QLatin1String("first-run")) {
        Print(QString::number(orvi::ReadProfileInt(QString::fromLatin1(orvi::keys::kProfileSection),
                                                   QString::fromLatin1(orvi::keys::kFirstRun),
                                                   kFirstRunAbsent)));
        return kSuccess;
    }
    if (command == QLatin1String("clear-first-run")) {
        return Result(orvi::ClearFirstRun());
    }
    if (command == QLatin1String("hammer") && args.size() == 3) {
        return Hammer(args[2].toLongLong());
    }
    if (command == QLatin1String("write-capped") && args.size() == 4) {
        return WriteCapped(args[2].toULongLong(), args[3].toLongLong());
    }
    return kUsage;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return Run(QCoreApplication::arguments());
}
