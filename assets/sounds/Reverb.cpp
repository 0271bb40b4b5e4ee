/*
 * Turns a dry stereo signal into its reverberation alone, one frame at a time. Each call builds
 * two fresh sets of delay lines, left and right, and feeds both the same mono sum, so the stereo
 * image comes from their differing delays and not from the input's panning. Run drives both sets
 * through Step and blends the two results by width. The object holds just settings, so no tail
 * carries over from one call to the next.
 */
#include "Reverb.h"

#include <array>

namespace orvi::audio {

namespace {
// Mutually prime delays (in frames at 44.1 kHz) keep the echoes from piling up on each other.
constexpr std::array<std::size_t, 8> kCombDelays = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllpassDelays = {556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;
constexpr double kAllpassFeedback = 0.5;
constexpr double kInputGain = 0.015;
constexpr double kOutputGain = 3.0;
constexpr double kFeedbackBase = 0.7;
constexpr double kFeedbackRange = 0.28;
constexpr double kDampingRange = 0.4;
} // namespace

// The feedback runs from 0.7 to 0.98 over the range of roomSize, staying below 1 so that the combs
// die away; 0.5 gives 0.84. Damping is scaled down likewise: 0.5 becomes 0.2.
Reverb::Reverb(double roomSize, double damping, double width)
    : feedback(kFeedbackBase + kFeedbackRange * roomSize), damping(kDampingRange * damping),
      width(width) {}

// Starts a channel in silence. A line's length is its delay, so a spread of 23 makes the first
// comb 1139 frames instead of 1116.
Reverb::Channel Reverb::MakeChannel(std::size_t spread) const {
    Channel channel;
    for (std::size_t delay : kCombDelays) {
        channel.combs.push_back(Line{std::vector<double>(delay + spread, 0.0)});
    }
    for (std::size_t delay : kAllpassDelays) {
        channel.allpasses.push_back(Line{std::vector<double>(delay + spread, 0.0)});
    }
    return channel;
}

double Reverb::Step(Channel& channel, double input) const {
    double sum = 0.0;
    for (Line& comb : channel.combs) {
        // The slot about to be overwritten holds the oldest sample, so it must be read first.
        const double delayed = comb.samples[comb.position];
        // A one-pole low-pass inside the loop: each trip round takes more off the highs than off
        // the lows.
        comb.memory = delayed * (1.0 - damping) + comb.memory * damping;
        comb.samples[comb.position] = input + comb.memory * feedback;
        comb.position = (comb.position + 1) % comb.samples.size();
        sum += delayed;
    }
    for (Line& allpass : channel.allpasses) {
        const double delayed = allpass.samples[allpass.position];
        // The line must store the incoming sum before that sum is replaced by this stage's output,
        // which feeds the next stage.
        allpass.samples[allpass.position] = sum + delayed * kAllpassFeedback;
        allpass.position = (allpass.position + 1) % allpass.samples.size();
        sum = delayed - sum;
    }
    return sum;
}

void Reverb::Run(const StereoBuffer& input, StereoBuffer* output, Channel& left,
                 Channel& right) const {
    // The two gains add up to kOutputGain at any width: width 1 gives 3 and 0, width 0 gives 1.5
    // each and so identical sides, and 0.7 gives 2.55 and 0.45.
    const double direct = (width / 2.0 + 0.5) * kOutputGain;
    const double cross = ((1.0 - width) / 2.0) * kOutputGain;
    for (std::size_t i = 0; i < input.Frames(); ++i) {
        const double mono = (input.Left(i) + input.Right(i)) * kInputGain;
        const double l = Step(left, mono);
        const double r = Step(right, mono);
        // Without an output the frames still go through Step, which moves the delay lines on.
        if (output != nullptr) {
            output->Set(i, l * direct + r * cross, r * direct + l * cross);
        }
    }
}

StereoBuffer Reverb::Process(const StereoBuffer& input) const {
    StereoBuffer output(input.Frames());
    Channel left = MakeChannel(0);
    Channel right = MakeChannel(kStereoSpread);
    Run(input, &output, left, right);
    return output;
}

StereoBuffer Reverb::ProcessLooped(const StereoBuffer& input) const {
    StereoBuffer output(input.Frames());
    Channel left = MakeChannel(0);
    Channel right = MakeChannel(kStereoSpread);
    // The first round only fills the delays with the end of the loop.
    Run(input, nullptr, left, right);
    // The same channels go in again with their contents and positions kept; fresh ones would start
    // the loop without its tail.
    Run(input, &output, left, right);
    return output;
}

} // namespace orvi::audio
