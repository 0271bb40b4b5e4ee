#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace orvi::audio {

// A sine by table look-up with linear interpolation: far quicker than std::sin and, with 4096
// points, its error lies some 130 dB below full scale, well under the 16-bit floor.
class SineTable {
public:
    // Fills the table.
    SineTable();

    // sin(2 pi turns): the phase is given in whole turns, so oscillators need no wrapping.
    double operator()(double turns) const {
        const double position = (turns - std::floor(turns)) * static_cast<double>(kSize);
        const auto index = static_cast<std::size_t>(position);
        const double fraction = position - static_cast<double>(index);
        return table[index] + fraction * (table[index + 1] - table[index]);
    }

private:
    static constexpr std::size_t kSize = 4096;
    std::array<double, kSize + 1> table{};
};

} // namespace orvi::audio
