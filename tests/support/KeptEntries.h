#pragma once

#include <cstddef>

namespace orvi::test {

// How many entries of an online table a test keeps: more than any table a test serves whole.
inline constexpr std::size_t kKeptEntries = 100;

} // namespace orvi::test
