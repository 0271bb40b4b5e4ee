#pragma once

#include <cstdint>

namespace orvi {

// The languages the game speaks, by the index the settings file stores.
enum class Language : int32_t {
    English = 0,
    German = 1,
    Russian = 2,
};
inline constexpr int kLanguageCount = 3;

// A stored language index as the game uses it: 0, 1 or 2; anything else means English.
constexpr Language LanguageFromStored(int stored) {
    return stored >= 0 && stored < kLanguageCount ? static_cast<Language>(stored)
                                                  : Language::English;
}

} // namespace orvi
