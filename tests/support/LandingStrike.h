#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace orvi::test {

// How the drop's clack is judged against the landing it belongs to, in the sound file and at the
// speaker alike.

// The first strike of a landing: the first millisecond whose energy comes within this share of
// the loudest millisecond's (-20 dB).
inline constexpr double kStrikeBelowLoudest = 0.01;
// Seconds a landing may be heard early or late.
inline constexpr double kStrikeFromLanding = 0.03;

// Where the first strike lies among some frames, and how loud their loudest window is.
struct Strike {
    std::size_t frame = 0; // the frame that ends the strike's first window
    double loudest = 0.0;  // the energy of the loudest window
};

// The first strike among `count` frames, `power(i)` being the energy of frame i: the end of the
// first window of `window` frames whose energy comes within kStrikeBelowLoudest of the loudest
// window's.
template <class Power>
Strike FirstStrike(std::size_t count, std::size_t window, Power power) {
    std::vector<double> energy(count, 0.0);
    double sum = 0.0;
    Strike strike;
    for (std::size_t i = 0; i < count; ++i) {
        sum += power(i) - (i >= window ? power(i - window) : 0.0);
        energy[i] = sum;
        strike.loudest = std::max(strike.loudest, sum);
    }
    while (strike.frame < count && energy[strike.frame] < kStrikeBelowLoudest * strike.loudest) {
        ++strike.frame;
    }
    return strike;
}

} // namespace orvi::test
