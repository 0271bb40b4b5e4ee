#pragma once

namespace orvi::test {

// How the drop's clack is judged against the landing it belongs to, in the sound file and at the
// speaker alike.

// The first strike of a landing: the first millisecond whose energy comes within this share of
// the loudest millisecond's (-20 dB).
inline constexpr double kStrikeBelowLoudest = 0.01;
// Seconds a landing may be heard early or late.
inline constexpr double kStrikeFromLanding = 0.03;

} // namespace orvi::test
