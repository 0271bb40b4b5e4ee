// How long the high-score tables take to reach and leave the settings file: one save of six
// full tables (180 values in one replacement of the file) and one load (180 reads, each of
// which opens and reads the whole file).

#include "HighScores.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kNameLength = 20;
constexpr int kTopScore = 5000;
constexpr int kScoreStep = 37;

orvi::HighScoreTables FullTables() {
    orvi::HighScoreTables tables;
    for (int type = 0; type < orvi::kGameTypeCount; ++type) {
        for (std::size_t rank = 0; rank < orvi::kHighScoreCapacity; ++rank) {
            const int score = kTopScore - kScoreStep * static_cast<int>(rank);
            tables[static_cast<std::size_t>(type)].push_back(
                {QString(kNameLength, QChar(u'A' + static_cast<char16_t>(rank))), score, type});
        }
    }
    return tables;
}

void BM_SaveHighScores(benchmark::State& state) {
    const orvi::HighScoreTables tables = FullTables();
    for (auto _ : state) {
        benchmark::DoNotOptimize(orvi::SaveHighScores(tables));
    }
}
BENCHMARK(BM_SaveHighScores)->Unit(benchmark::kMillisecond);

// For comparison: the same save as 180 single writes, each replacing the file.
void BM_SaveHighScoresKeyByKey(benchmark::State& state) {
    const orvi::HighScoreTables tables = FullTables();
    for (auto _ : state) {
        for (int type = 0; type < orvi::kGameTypeCount; ++type) {
            const orvi::HighScoreTable& table = tables[static_cast<std::size_t>(type)];
            for (std::size_t i = 0; i < table.size(); ++i) {
                const QString section = orvi::HighScoreSection(static_cast<orvi::GameType>(type), static_cast<int>(i) + 1);
                orvi::WriteSettingString(section, QString::fromLatin1(orvi::keys::kPlayerName),
                                         table[i].name);
                orvi::WriteSettingInt(section, QString::fromLatin1(orvi::keys::kPlayerScore),
                                      table[i].score);
                orvi::WriteSettingInt(section, QString::fromLatin1(orvi::keys::kPlayerGameType),
                                      table[i].gameType);
            }
        }
    }
}
BENCHMARK(BM_SaveHighScoresKeyByKey)->Unit(benchmark::kMillisecond);

void BM_LoadHighScores(benchmark::State& state) {
    orvi::SaveHighScores(FullTables());
    for (auto _ : state) {
        orvi::HighScoreTables tables;
        orvi::LoadHighScores(tables);
        benchmark::DoNotOptimize(tables);
    }
}
BENCHMARK(BM_LoadHighScores)->Unit(benchmark::kMillisecond);

} // namespace

// The figures come from a home folder of their own, never from the real settings file.
int main(int argc, char** argv) {
    const QTemporaryDir home;
    if (!home.isValid()) {
        return 1;
    }
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
