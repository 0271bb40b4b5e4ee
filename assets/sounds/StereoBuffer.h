#pragma once

#include <cstddef>
#include <vector>

namespace orvi::audio {

// Where a mono sound sits between the speakers: -1 left .. +1 right, equal power.
struct Pan {
    // The two channel gains for a position.
    explicit Pan(double position);
    double left;
    double right;
};

// Two channels of samples at the game's rate, full scale at +-1. Samples are kept as floats to
// keep the long music pieces small in memory; arithmetic on them is done in double.
class StereoBuffer {
public:
    static constexpr int kSampleRate = 44100;

    // An empty buffer.
    StereoBuffer() = default;
    // A silent buffer of the given number of frames.
    explicit StereoBuffer(std::size_t frames);

    // A silent buffer lasting the given seconds (rounded to whole frames).
    static StereoBuffer OfSeconds(double seconds);
    // Frames covering the given seconds, rounded.
    static std::size_t FramesOf(double seconds);

    // Number of frames.
    std::size_t Frames() const { return leftSamples.size(); }
    // Length in seconds.
    double Seconds() const;

    // Left sample of a frame.
    float Left(std::size_t frame) const { return leftSamples[frame]; }
    // Right sample of a frame.
    float Right(std::size_t frame) const { return rightSamples[frame]; }
    // Overwrites one frame.
    void Set(std::size_t frame, double left, double right);
    // Adds to one frame; frames past the end are ignored.
    void Add(std::size_t frame, double left, double right);
    // Adds a mono sample placed by pan.
    void AddPanned(std::size_t frame, double mono, const Pan& pan) {
        Add(frame, mono * pan.left, mono * pan.right);
    }

    // Adds another buffer, scaled, starting at offset; whatever runs past the end is dropped.
    void Mix(const StereoBuffer& source, std::size_t offset, double gain);
    // Adds another buffer, scaled, starting at offset; whatever runs past the end continues at
    // the start, as it does in a loop.
    void MixWrapped(const StereoBuffer& source, std::size_t offset, double gain);
    // Multiplies every sample.
    void Scale(double gain);
    // Raises the first frames from silence (raised cosine).
    void FadeIn(std::size_t frames);
    // Lowers the last frames to silence (raised cosine).
    void FadeOut(std::size_t frames);
    // Turns a loop so that it begins at the given frame; the frames before it move to the end.
    void Rotate(std::size_t first);
    // Changes the length, padding with silence or cutting.
    void Resize(std::size_t frames);

    // Largest absolute sample of either channel.
    double Peak() const;

private:
    std::vector<float> leftSamples;
    std::vector<float> rightSamples;
};

} // namespace orvi::audio
