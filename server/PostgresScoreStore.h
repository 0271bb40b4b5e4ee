#pragma once

#include "ConnectionPool.h"
#include "ScoreStore.h"

#include <string>

namespace orvi::scores {

// The online tables in a PostgreSQL database that several servers may share; every server
// reads the same rows in the same order, so they all rank alike.
class PostgresScoreStore : public ScoreStore {
public:
    // Connects with a libpq connection URL and brings the schema up to date, one server at a
    // time; nothing, with the reason in `error`, when that fails.
    static std::unique_ptr<PostgresScoreStore> Open(const std::string& url, std::string& error);

    ~PostgresScoreStore() override;

    bool Publish(const Publication& publication) override;
    std::optional<std::vector<RankedScore>> Best(int32_t gameType, int limit) override;
    bool Healthy() override;

    // One libpq connection.
    class Connection;

private:
    explicit PostgresScoreStore(std::string url);

    std::string url_;
    ConnectionPool<Connection> pool_;
};

} // namespace orvi::scores
