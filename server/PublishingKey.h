#pragma once

#include <string>
#include <string_view>

namespace orvi::scores {

// The secret a publication must carry. A server without one takes no publications at all.
class PublishingKey {
public:
    // A key; an empty one closes publishing.
    explicit PublishingKey(std::string key);

    // Whether publications can be taken at all.
    bool Open() const { return !key_.empty(); }

    // Whether `candidate` is the key, in a time that tells nothing of how much of it was right.
    bool Matches(std::string_view candidate) const;

private:
    std::string key_;
};

} // namespace orvi::scores
