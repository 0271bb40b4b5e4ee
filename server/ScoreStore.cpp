/*
 * Picks the database backend by the scheme a URL begins with and passes on its result and error
 * text; SQLite gets just the path, PostgreSQL the whole URL.
 */
#include "ScoreStore.h"

#include "PostgresScoreStore.h"
#include "SqliteScoreStore.h"

namespace orvi::scores {

std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& url, std::string& error) {
    static constexpr std::string_view kSqliteScheme = "sqlite:";
    if (url.starts_with(kSqliteScheme)) {
        std::string path = url.substr(kSqliteScheme.size());
        // "sqlite:///var/lib/x.db" and "sqlite:/var/lib/x.db" name the same file.
        if (path.starts_with("//")) {
            // Here "///var/lib/x.db" becomes "/var/lib/x.db"; a path with one leading slash stays
            // whole.
            path.erase(0, 2);
        }
        return SqliteScoreStore::Open(path, error);
    }
    if (url.starts_with("postgresql://") || url.starts_with("postgres://")) {
        return PostgresScoreStore::Open(url, error);
    }
    error = "the database URL must begin with sqlite: or postgresql://";
    return nullptr;
}

} // namespace orvi::scores
