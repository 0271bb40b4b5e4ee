#pragma once

#include "ConnectionPool.h"
#include "ScoreStore.h"

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace orvi::scores {

// The online tables in one SQLite file of the server's own, in WAL mode so that table reads go
// on while a publication is written.
class SqliteScoreStore : public ScoreStore {
public:
    // Opens or creates the file at `path` and brings its schema up to date; nothing, with the
    // reason in `error`, when that fails.
    static std::unique_ptr<SqliteScoreStore> Open(const std::string& path, std::string& error);

    ~SqliteScoreStore() override;

    bool Publish(const Publication& publication) override;
    std::optional<std::vector<RankedScore>> Best(int32_t gameType, int limit) override;
    bool Healthy() override;

    // One open database file with its prepared statements.
    class Connection;

private:
    explicit SqliteScoreStore(std::string path);

    std::string path_;
    ConnectionPool<Connection> pool_;
};

} // namespace orvi::scores
