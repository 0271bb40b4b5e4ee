#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Where the online tables are kept: one small interface, with SQLite and PostgreSQL behind it.

namespace orvi::scores {

// One published result. An absent name stays absent; an empty one stays empty.
struct Publication {
    std::optional<std::string> name;
    int32_t score = 0;
    int32_t gameType = 0;
};

// One entry of an online table.
struct RankedScore {
    std::optional<std::string> name;
    int32_t score = 0;

    bool operator==(const RankedScore&) const = default;
};

// The published results of every game type, shared by all the server's connections.
class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    // Stores one publication for good; false when the database did not take it.
    virtual bool Publish(const Publication& publication) = 0;

    // At most `limit` best results of a game type, highest score first and equal scores in the
    // order they were published; nothing when the database could not be read.
    virtual std::optional<std::vector<RankedScore>> Best(int32_t gameType, int limit) = 0;

    // Whether the database answers right now.
    virtual bool Healthy() = 0;
};

// Opens the store a connection URL names — "sqlite:PATH" for a file of the server's own,
// "postgresql://..." for a database several servers share — and creates or upgrades its
// schema. Nothing, with the reason in `error`, when that cannot be done.
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& url, std::string& error);

} // namespace orvi::scores
