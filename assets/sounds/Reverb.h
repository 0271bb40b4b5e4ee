#pragma once

#include "StereoBuffer.h"

#include <cstddef>
#include <vector>

namespace orvi::audio {

// A plate-like stereo reverb after Schroeder and Moorer: eight damped feedback combs in
// parallel and four all-pass diffusers in series for each channel, the right channel's delays
// a little longer for width.
class Reverb {
public:
    // roomSize 0..1 sets the length of the tail, damping 0..1 how fast its highs die, width 0..1
    // how far the two channels differ.
    Reverb(double roomSize, double damping, double width);

    // The reverberated signal alone (no dry part), as long as the input; the tail is cut.
    StereoBuffer Process(const StereoBuffer& input) const;
    // The same for a loop: the tail of the end rings on into the start, as it does when the
    // loop plays again.
    StereoBuffer ProcessLooped(const StereoBuffer& input) const;

private:
    struct Line {
        std::vector<double> samples;
        std::size_t position = 0;
        double memory = 0.0;
    };
    struct Channel {
        std::vector<Line> combs;
        std::vector<Line> allpasses;
    };

    Channel MakeChannel(std::size_t spread) const;
    double Step(Channel& channel, double input) const;
    void Run(const StereoBuffer& input, StereoBuffer* output, Channel& left, Channel& right) const;

    double feedback;
    double damping;
    double width;
};

} // namespace orvi::audio
