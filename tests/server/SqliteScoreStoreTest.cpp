#include "ScoreStore.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

using namespace orvi::scores;

namespace {

// A fresh database file for each test, removed with it.
class SqliteScoreStoreTest : public testing::Test {
protected:
    SqliteScoreStoreTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("orvi-scores-store-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~SqliteScoreStoreTest() override { std::filesystem::remove_all(folder_); }

    std::string Url() const { return "sqlite:" + (folder_ / "scores.db").string(); }

    std::unique_ptr<ScoreStore> Open() {
        std::string error;
        auto store = OpenScoreStore(Url(), error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    std::filesystem::path folder_;
};

Publication Entry(std::optional<std::string> name, int score, int gameType) {
    return {std::move(name), score, gameType};
}

} // namespace

// The table: highest first, an equal score below the earlier one, at most the limit, and only
// the asked game type.
TEST_F(SqliteScoreStoreTest, BestIsHighestFirstWithTiesInPublicationOrder) {
    auto store = Open();
    for (const auto& [name, score] : std::vector<std::pair<std::string, int>>{
             {"a", 50}, {"b", 70}, {"c", 50}, {"d", 90}, {"e", 50}, {"f", -5}}) {
        ASSERT_TRUE(store->Publish(Entry(name, score, 1)));
    }
    ASSERT_TRUE(store->Publish(Entry("other", 100, 2)));
    const auto best = store->Best(1, 4);
    ASSERT_TRUE(best);
    const std::vector<RankedScore> expected = {{"d", 90}, {"b", 70}, {"a", 50}, {"c", 50}};
    EXPECT_EQ(*best, expected);
    EXPECT_EQ(store->Best(3, 10)->size(), 0U);
}

// An absent name and an empty one are different answers and must come back as they went in.
TEST_F(SqliteScoreStoreTest, AbsentAndEmptyNamesComeBackApart) {
    auto store = Open();
    ASSERT_TRUE(store->Publish(Entry(std::nullopt, 2, 0)));
    ASSERT_TRUE(store->Publish(Entry("", 1, 0)));
    const std::vector<RankedScore> expected = {{std::nullopt, 2}, {"", 1}};
    EXPECT_EQ(*store->Best(0, 10), expected);
}

// Restarting the server keeps every score, and the schema is not built twice.
TEST_F(SqliteScoreStoreTest, ReopeningKeepsThePublications) {
    Open()->Publish(Entry("kept", 5, 4));
    auto again = Open();
    ASSERT_TRUE(again);
    const std::vector<RankedScore> expected = {{"kept", 5}};
    EXPECT_EQ(*again->Best(4, 10), expected);
}

// A file from a newer server is left alone rather than misread.
TEST_F(SqliteScoreStoreTest, FileFromANewerSchemaIsRefused) {
    Open();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder_ / "scores.db").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string error;
    EXPECT_FALSE(OpenScoreStore(Url(), error));
    EXPECT_NE(error.find("newer"), std::string::npos) << error;
}

// Publications from many connections at once are all kept.
TEST_F(SqliteScoreStoreTest, ConcurrentPublicationsAreAllKept) {
    auto store = Open();
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                EXPECT_TRUE(store->Publish(Entry("w", t * 100 + i, 5)));
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(store->Best(5, 1000)->size(), 200U);
}

// A URL that names neither database is refused with the reason.
TEST(ScoreStore, UnknownDatabaseSchemeIsRefused) {
    std::string error;
    EXPECT_FALSE(OpenScoreStore("mysql://db/scores", error));
    EXPECT_FALSE(error.empty());
}
