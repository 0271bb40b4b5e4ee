/*
 * Keeps published scores in PostgreSQL through libpq. Open uses one connection to bring the schema
 * up to date, drops it, and only then builds the store, whose pool opens connections on demand.
 * Publish and Best each lease a connection, run one parameterised statement and let the lease
 * return it, or discard it when the statement failed and the connection is no longer good. Results
 * and connections sit in owning pointers, so early returns release them too.
 */
#include "PostgresScoreStore.h"

#include "StoreSchema.h"

#include <array>
#include <libpq-fe.h>

namespace orvi::scores {

namespace {

// Connections kept open between requests.
constexpr std::size_t kIdleConnections = 32;
// The advisory lock that lets one server at a time upgrade a shared schema.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7240313)";

// The casts settle the parameter types, because RunWith passes no type list and sends each value
// as text.
constexpr const char* kInsert =
    "INSERT INTO publications (game_type, name, score) VALUES ($1::int, $2::text, $3::int)";
// Equal scores are ordered by ascending id, so ties keep the same order from call to call.
constexpr const char* kBest = "SELECT name, score FROM publications WHERE game_type = $1::int "
                              "ORDER BY score DESC, id ASC LIMIT $2::int";

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

struct ConnectionDeleter {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
using Handle = std::unique_ptr<PGconn, ConnectionDeleter>;

// A null result counts as a failure, since PQresultStatus reports a fatal error for it.
bool Succeeded(const Result& result) {
    const auto status = PQresultStatus(result.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

Result Run(PGconn* connection, const char* sql) {
    return Result(PQexec(connection, sql));
}

// A statement with text parameters; a null parameter is SQL NULL.
Result RunWith(PGconn* connection, const char* sql, std::span<const char* const> parameters) {
    return Result(PQexecParams(connection, sql, static_cast<int>(parameters.size()), nullptr,
                               parameters.data(), nullptr, nullptr, 0));
}

// The server logs one line per request; the database's notices are not among them.
void IgnoreNotice(void* /*context*/, const char* /*message*/) {}

Handle Connect(const std::string& url, std::string& error) {
    Handle connection(PQconnectdb(url.c_str()));
    // PQconnectdb returns an object even when connecting fails, and null only when memory runs
    // out, so both must be checked. The message belongs to the connection and is copied before the
    // handle closes it.
    if (!connection || PQstatus(connection.get()) != CONNECTION_OK) {
        error = connection ? PQerrorMessage(connection.get()) : "out of memory";
        while (!error.empty() && error.back() == '\n') {
            error.pop_back();
        }
        return nullptr;
    }
    PQsetNoticeProcessor(connection.get(), &IgnoreNotice, nullptr);
    return connection;
}

// Returns -1 on failure. A new database gets a row with version 0, which the UPDATE at the end of
// the upgrade needs in order to have something to change.
int SchemaVersion(PGconn* connection) {
    if (!Succeeded(
            Run(connection, "CREATE TABLE IF NOT EXISTS orvi_schema (version INTEGER NOT NULL)"))) {
        return -1;
    }
    Result result = Run(connection, "SELECT version FROM orvi_schema");
    if (!Succeeded(result)) {
        return -1;
    }
    if (PQntuples(result.get()) == 0) {
        return Succeeded(Run(connection, "INSERT INTO orvi_schema (version) VALUES (0)")) ? 0 : -1;
    }
    return std::atoi(PQgetvalue(result.get(), 0, 0));
}

// Applies every schema step the database does not have yet, in one transaction that holds the
// schema lock, so that servers starting together upgrade it once.
bool UpgradeSchema(PGconn* connection, std::string& error) {
    const auto steps = PostgresSchemaSteps();
    // The lock lasts until the transaction ends. It is taken before the version is read, so that
    // under PostgreSQL's default isolation a server that had to wait sees the version the first
    // one wrote.
    bool ok = Succeeded(Run(connection, "BEGIN")) && Succeeded(Run(connection, kSchemaLock));
    const int version = ok ? SchemaVersion(connection) : -1;
    ok = version >= 0;
    if (ok && version > static_cast<int>(steps.size())) {
        error = "the database comes from a newer server";
        ok = false;
    }
    // The version counts the steps already applied and so is the index of the next: version 2 with
    // 5 steps runs steps[2] to steps[4]. Existing steps must therefore keep their positions, and
    // new ones go at the end.
    for (std::size_t step = static_cast<std::size_t>(ok ? version : 0); ok && step < steps.size();
         ++step) {
        ok = Succeeded(Run(connection, steps[step]));
    }
    if (ok) {
        const std::string count = std::to_string(steps.size());
        const std::array<const char*, 1> parameters{count.c_str()};
        ok = Succeeded(RunWith(connection, "UPDATE orvi_schema SET version = $1::int", parameters));
    }
    // Read before the ROLLBACK, which would replace the connection's message. A reason set above
    // is kept.
    if (!ok && error.empty()) {
        error = PQerrorMessage(connection);
    }
    // PostgreSQL runs schema changes inside transactions, so a failed step also undoes the ones
    // before it.
    Run(connection, ok ? "COMMIT" : "ROLLBACK");
    return ok;
}

} // namespace

// One open connection with the two statements the store runs on it. It has no lock of its own:
// libpq does not allow two threads to use a connection at once, and the pool lends it to one
// request at a time.
class PostgresScoreStore::Connection {
public:
    // A connection to the database at `url`, or nothing when it cannot be made.
    static std::unique_ptr<Connection> Open(const std::string& url) {
        std::string error;
        Handle handle = Connect(url, error);
        if (!handle) {
            return nullptr;
        }
        // The constructor is private, which std::make_unique could not reach.
        return std::unique_ptr<Connection>(new Connection(std::move(handle)));
    }

    bool Insert(const Publication& publication) {
        const std::string gameType = std::to_string(publication.gameType);
        const std::string score = std::to_string(publication.score);
        // The array only points into the strings above, which must live until the statement has
        // run. A missing name is sent as SQL NULL, not as an empty string.
        const std::array<const char*, 3> parameters{
            gameType.c_str(), publication.name ? publication.name->c_str() : nullptr,
            score.c_str()};
        return Succeeded(RunWith(handle_.get(), kInsert, parameters));
    }

    // A game type without scores gives an empty vector; nothing is returned only when the
    // statement failed.
    std::optional<std::vector<RankedScore>> Best(int32_t gameType, int limit) {
        const std::string type = std::to_string(gameType);
        const std::string count = std::to_string(limit);
        const std::array<const char*, 2> parameters{type.c_str(), count.c_str()};
        Result result = RunWith(handle_.get(), kBest, parameters);
        if (!Succeeded(result)) {
            return std::nullopt;
        }
        std::vector<RankedScore> rows;
        for (int row = 0; row < PQntuples(result.get()); ++row) {
            RankedScore entry;
            // PQgetvalue returns an empty string for NULL as well, so only this test separates a
            // missing name from an empty one.
            if (PQgetisnull(result.get(), row, 0) == 0) {
                entry.name =
                    std::string(PQgetvalue(result.get(), row, 0),
                                static_cast<std::size_t>(PQgetlength(result.get(), row, 0)));
            }
            entry.score = std::atoi(PQgetvalue(result.get(), row, 1));
            rows.push_back(std::move(entry));
        }
        return rows;
    }

    // Whether the connection is still good after a failed statement.
    bool Broken() const { return PQstatus(handle_.get()) != CONNECTION_OK; }

private:
    explicit Connection(Handle handle) : handle_(std::move(handle)) {}

    Handle handle_;
};

// The factory reads url_ through this whenever the pool needs a new connection, so the store must
// stay at one address while it lives.
PostgresScoreStore::PostgresScoreStore(std::string url)
    : url_(std::move(url)), pool_([this] { return Connection::Open(url_); }, kIdleConnections) {}

std::unique_ptr<PostgresScoreStore> PostgresScoreStore::Open(const std::string& url,
                                                             std::string& error) {
    {
        Handle handle = Connect(url, error);
        if (!handle || !UpgradeSchema(handle.get(), error)) {
            return nullptr;
        }
    }
    return std::unique_ptr<PostgresScoreStore>(new PostgresScoreStore(url));
}

PostgresScoreStore::~PostgresScoreStore() = default;

bool PostgresScoreStore::Publish(const Publication& publication) {
    auto connection = pool_.Acquire();
    if (!connection) {
        return false;
    }
    const bool stored = connection->Insert(publication);
    // A statement can also fail on a good connection, which then goes back to the pool; only a
    // broken one is dropped.
    if (!stored && connection->Broken()) {
        connection.Discard();
    }
    return stored;
}

std::optional<std::vector<RankedScore>> PostgresScoreStore::Best(int32_t gameType, int limit) {
    auto connection = pool_.Acquire();
    if (!connection) {
        return std::nullopt;
    }
    auto rows = connection->Best(gameType, limit);
    // Nothing is retried here: a pooled connection that died while idle costs this call its
    // answer, but is not handed out again.
    if (!rows && connection->Broken()) {
        connection.Discard();
    }
    return rows;
}

bool PostgresScoreStore::Healthy() {
    // Runs the real table query for at most one row, which tests both the connection and the
    // table. Game type 0 needs no scores, since an empty result still has a value.
    return Best(0, 1).has_value();
}

} // namespace orvi::scores
