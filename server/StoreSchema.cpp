#include "StoreSchema.h"

namespace orvi::scores {

namespace {

// Every publication is kept; a table is read as the best rows of its game type, equal scores
// in the order of their ids, which is the order they were published in.
constexpr const char* kSqliteSteps[] = {
    "CREATE TABLE publications ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " game_type INTEGER NOT NULL CHECK (game_type BETWEEN 0 AND 5),"
    " name TEXT,"
    " score INTEGER NOT NULL,"
    " published_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')));"
    "CREATE INDEX publications_ranking ON publications (game_type, score DESC, id);",
};

constexpr const char* kPostgresSteps[] = {
    "CREATE TABLE publications ("
    " id BIGSERIAL PRIMARY KEY,"
    " game_type INTEGER NOT NULL CHECK (game_type BETWEEN 0 AND 5),"
    " name TEXT,"
    " score INTEGER NOT NULL,"
    " published_at TIMESTAMPTZ NOT NULL DEFAULT now());"
    "CREATE INDEX publications_ranking ON publications (game_type, score DESC, id);",
};

} // namespace

std::span<const char* const> SqliteSchemaSteps() {
    return kSqliteSteps;
}

std::span<const char* const> PostgresSchemaSteps() {
    return kPostgresSteps;
}

} // namespace orvi::scores
