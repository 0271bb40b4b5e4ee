#pragma once

#include "Instrument.h"
#include "SineTable.h"

namespace orvi::audio {

// A plucked bass string by the Karplus-Strong method: a burst of soft noise circulates in a
// delay line one period long, and the averaging in the loop dulls it the way a string does;
// a sine beneath gives it weight.
class PluckedBass : public Instrument {
public:
    // The plucked note; the string is damped when the gate ends.
    StereoBuffer Render(const PlayedNote& note) const override;

private:
    SineTable sine;
};

} // namespace orvi::audio
