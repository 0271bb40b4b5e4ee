/*
 * Keeps the score tables in a SQLite file, reached through a pool of connections that each own
 * their prepared statements. Opening the store first brings the schema up to date on a separate
 * connection, because the pooled ones prepare statements that need the table to exist. A
 * publication or a table read then borrows a connection, binds its values, steps the statement and
 * resets it. Database failures come back as false or nothing, and only opening the store gives a
 * reason in words.
 */
#include "SqliteScoreStore.h"

#include "StoreSchema.h"

#include <sqlite3.h>

namespace orvi::scores {

namespace {

// How long a writer waits for another connection's write to finish, in milliseconds.
constexpr int kBusyTimeoutMs = 5000;
// Connections kept open between requests.
constexpr std::size_t kIdleConnections = 32;

// The numbered parameters must match the bind calls in Insert. The id and the publication time are
// left to the schema's defaults.
constexpr const char* kInsert =
    "INSERT INTO publications (game_type, name, score) VALUES (?1, ?2, ?3)";
// The order is that of the publications_ranking index, so SQLite can read the best rows from it
// without sorting the table. The id settles equal scores, the earlier one first.
constexpr const char* kBest = "SELECT name, score FROM publications WHERE game_type = ?1 "
                              "ORDER BY score DESC, id ASC LIMIT ?2";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The v2 close also accepts a handle with unfinalized statements and puts off the real close until
// they are gone.
struct DatabaseDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;

// Resets a statement when a use of it ends, however it ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    // Without the reset, a read left before its last row would keep its snapshot open, and the
    // statement could not be bound again. A reset keeps the bindings, so they are cleared
    // separately.
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

private:
    sqlite3_stmt* statement_;
};

// Runs all statements in the text and stops at the first that fails; a schema step relies on this,
// holding both a table and its index.
bool Execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// SQLite keeps this number in the file header, and it is 0 in a new file. A failed read gives -1,
// which no schema version uses.
int UserVersion(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &raw, nullptr) != SQLITE_OK) {
        return -1;
    }
    Statement statement(raw);
    return sqlite3_step(raw) == SQLITE_ROW ? sqlite3_column_int(raw, 0) : -1;
}

// Applies every schema step the file does not have yet, all in one transaction.
bool UpgradeSchema(sqlite3* db, std::string& error) {
    // Takes the write lock before the version is read. Of two servers starting on one file, the
    // second waits here and then sees the new version, instead of running the same steps again.
    if (!Execute(db, "BEGIN IMMEDIATE")) {
        error = sqlite3_errmsg(db);
        return false;
    }
    const int version = UserVersion(db);
    const auto steps = SqliteSchemaSteps();
    bool ok = version >= 0 && version <= static_cast<int>(steps.size());
    if (!ok) {
        error = "the database file comes from a newer server";
    }
    // The version is also the index of the first step still to run. With one step in the list, a
    // file at 0 runs step 0, and a file at 1 runs none.
    for (std::size_t step = static_cast<std::size_t>(ok ? version : 0); ok && step < steps.size();
         ++step) {
        ok = Execute(db, steps[step]);
    }
    if (ok) {
        const std::string pragma = "PRAGMA user_version = " + std::to_string(steps.size());
        ok = Execute(db, pragma.c_str());
    }
    if (!ok && error.empty()) {
        // Must be read before the rollback below, since a later call on the connection replaces
        // the message.
        error = sqlite3_errmsg(db);
    }
    Execute(db, ok ? "COMMIT" : "ROLLBACK");
    return ok;
}

Database OpenDatabase(const std::string& path, std::string& error) {
    sqlite3* raw = nullptr;
    // NOMUTEX leaves out SQLite's lock on the connection, so two threads must not use one
    // connection at the same time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails, and it must be closed as well,
    // so it gets its owner before the result is checked.
    Database db(raw);
    if (rc != SQLITE_OK) {
        error = raw != nullptr ? sqlite3_errmsg(raw) : "out of memory";
        return nullptr;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // WAL lets readers go on beside the one writer; NORMAL is durable in WAL mode except for
    // the last transactions before a power loss, which is a fair price for a score table.
    if (!Execute(raw, "PRAGMA journal_mode = WAL") ||
        !Execute(raw, "PRAGMA synchronous = NORMAL")) {
        error = sqlite3_errmsg(raw);
        return nullptr;
    }
    return db;
}

// The persistent flag tells SQLite that the statement will be kept for long. A failure gives an
// empty Statement, which Connection::Open checks for.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return Statement(raw);
}

// An absent name is stored as NULL and an empty one as empty text, so ReadRow can tell them apart.
// SQLITE_TRANSIENT makes SQLite take its own copy.
void BindName(sqlite3_stmt* statement, int index, const std::optional<std::string>& name) {
    if (name) {
        sqlite3_bind_text(statement, index, name->data(), static_cast<int>(name->size()),
                          SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(statement, index);
    }
}

RankedScore ReadRow(sqlite3_stmt* statement) {
    RankedScore row;
    if (sqlite3_column_type(statement, 0) != SQLITE_NULL) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The byte count is asked for after the text, so that it measures the UTF-8 form just
        // fetched; using it also keeps any zero bytes inside a name.
        row.name = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    row.score = sqlite3_column_int(statement, 1);
    return row;
}

} // namespace

class SqliteScoreStore::Connection {
public:
    // A connection to the file at `path`, or nothing when it cannot be opened.
    static std::unique_ptr<Connection> Open(const std::string& path) {
        std::string error;
        Database db = OpenDatabase(path, error);
        if (!db) {
            return nullptr;
        }
        auto connection = std::unique_ptr<Connection>(new Connection(std::move(db)));
        if (!connection->insert_ || !connection->best_) {
            return nullptr;
        }
        return connection;
    }

    // An insert returns no rows, so SQLITE_DONE is its success. A row that breaks the schema's
    // check, such as game type 6, ends in another code and gives false.
    bool Insert(const Publication& publication) {
        StatementUse use(insert_.get());
        sqlite3_bind_int(insert_.get(), 1, publication.gameType);
        BindName(insert_.get(), 2, publication.name);
        sqlite3_bind_int(insert_.get(), 3, publication.score);
        return sqlite3_step(insert_.get()) == SQLITE_DONE;
    }

    std::optional<std::vector<RankedScore>> Best(int32_t gameType, int limit) {
        StatementUse use(best_.get());
        sqlite3_bind_int(best_.get(), 1, gameType);
        sqlite3_bind_int(best_.get(), 2, limit);
        std::vector<RankedScore> rows;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(best_.get())) == SQLITE_ROW) {
            rows.push_back(ReadRow(best_.get()));
        }
        // An error midway drops the rows already read, so a caller never takes a partial table for
        // a full one.
        if (rc != SQLITE_DONE) {
            return std::nullopt;
        }
        return rows;
    }

private:
    // The members are initialized in the order they are declared, so the database is already in
    // db_ when the statements are prepared from it.
    explicit Connection(Database db)
        : db_(std::move(db)), insert_(Prepare(db_.get(), kInsert)),
          best_(Prepare(db_.get(), kBest)) {}

    // The statements are finalized before the database closes.
    Database db_;
    Statement insert_;
    Statement best_;
};

// The pool's factory captures this store and reads its path, so the store must stay at one address
// while the pool can open connections.
SqliteScoreStore::SqliteScoreStore(std::string path)
    : path_(std::move(path)), pool_([this] { return Connection::Open(path_); }, kIdleConnections) {}

std::unique_ptr<SqliteScoreStore> SqliteScoreStore::Open(const std::string& path,
                                                         std::string& error) {
    {
        Database db = OpenDatabase(path, error);
        if (!db || !UpgradeSchema(db.get(), error)) {
            return nullptr;
        }
    }
    auto store = std::unique_ptr<SqliteScoreStore>(new SqliteScoreStore(path));
    // Makes a pooled connection prepare its statements and read once, so a store that cannot serve
    // is refused at startup.
    if (!store->Healthy()) {
        error = "the database file cannot be read";
        return nullptr;
    }
    return store;
}

SqliteScoreStore::~SqliteScoreStore() = default;

bool SqliteScoreStore::Publish(const Publication& publication) {
    auto connection = pool_.Acquire();
    return connection && connection->Insert(publication);
}

std::optional<std::vector<RankedScore>> SqliteScoreStore::Best(int32_t gameType, int limit) {
    auto connection = pool_.Acquire();
    if (!connection) {
        return std::nullopt;
    }
    return connection->Best(gameType, limit);
}

// Runs a real query for at most one row. An empty table still gives a list, if an empty one, and
// counts as healthy.
bool SqliteScoreStore::Healthy() {
    return Best(0, 1).has_value();
}

} // namespace orvi::scores
