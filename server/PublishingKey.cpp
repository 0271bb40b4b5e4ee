#include "PublishingKey.h"

namespace orvi::scores {

PublishingKey::PublishingKey(std::string key) : key_(std::move(key)) {}

bool PublishingKey::Matches(std::string_view candidate) const {
    if (!Open()) {
        return false;
    }
    // Every byte of the longer text is looked at whatever differs, so the time depends on the
    // lengths only.
    const std::size_t length = std::max(key_.size(), candidate.size());
    unsigned difference = key_.size() == candidate.size() ? 0U : 1U;
    for (std::size_t i = 0; i < length; ++i) {
        const auto expected = static_cast<unsigned char>(i < key_.size() ? key_[i] : 0);
        const auto given = static_cast<unsigned char>(i < candidate.size() ? candidate[i] : 0);
        difference |= static_cast<unsigned>(expected ^ given);
    }
    return difference == 0;
}

} // namespace orvi::scores
