/*
 * Builds a loop by mixing notes and finished sounds into two buffers of equal length, one heard
 * directly and one that feeds the reverb. Each sound gets a slightly shifted start frame, wrapped
 * into the loop, and goes to both buffers at that same frame. The mix-down reads the buffers
 * without changing them, so it holds whatever has been played up to that call.
 */
#include "Arrangement.h"

#include <cmath>

namespace orvi::audio {

namespace {
constexpr double kSecondsPerMinute = 60.0;
constexpr double kTimingSpread = 0.004; // seconds either way
constexpr std::uint64_t kFeelSeed = 0xFEE1;
constexpr double kPanCompensation = 1.4142135623730951; // a centred sound keeps its level
} // namespace

Arrangement::Arrangement(double bpm, int beatsPerBar, int bars, double leadIn)
    : secondsPerBeat(kSecondsPerMinute / bpm), leadIn(leadIn),
      dry(StereoBuffer::OfSeconds(SecondsOf(static_cast<double>(beatsPerBar) * bars))),
      send(dry.Frames()), feel(kFeelSeed) {}

// Each call draws a new random shift, so the same beat can give different frames and the order of
// calls affects the timing.
std::size_t Arrangement::FrameAt(double beat) {
    const double seconds = leadIn + SecondsOf(beat) + feel.Between(-kTimingSpread, kTimingSpread);
    const auto frame = static_cast<long long>(std::llround(seconds * StereoBuffer::kSampleRate));
    const auto length = static_cast<long long>(LoopFrames());
    // The remainder of a negative frame is negative, so the length is added and the remainder
    // taken again: frame -30 in a loop of 1000 becomes 970.
    return static_cast<std::size_t>((frame % length + length) % length);
}

void Arrangement::PlayPart(const Instrument& instrument, const std::vector<NoteEvent>& notes,
                           const PartMix& mix, int transpose) {
    // Notes are copied, so transposing leaves the caller's list as it was.
    for (NoteEvent note : notes) {
        note.midi += transpose;
        PlayNote(instrument, note, mix);
    }
}

void Arrangement::PlayNote(const Instrument& instrument, const NoteEvent& note,
                           const PartMix& mix) {
    PlayedNote played;
    played.frequency = NoteSequence::Frequency(note.midi);
    played.gate = SecondsOf(note.beats) * mix.legato;
    played.velocity = note.velocity;
    played.pan = mix.pan;
    played.seed = NextSeed();
    played.onset = SecondsOf(note.beat);
    const StereoBuffer sound = instrument.Render(played);
    // Asked for once and used twice; a second call would shift the reverb feed against the dry
    // sound.
    const std::size_t at = FrameAt(note.beat);
    dry.MixWrapped(sound, at, mix.gain);
    send.MixWrapped(sound, at, mix.gain * mix.send);
}

void Arrangement::PlaySound(const StereoBuffer& sound, double beat, const PartMix& mix) {
    // A stereo sound is balanced rather than panned: each side keeps its own content.
    const Pan pan(mix.pan);
    StereoBuffer placed(sound.Frames());
    for (std::size_t i = 0; i < sound.Frames(); ++i) {
        placed.Set(i, sound.Left(i) * pan.left * kPanCompensation,
                   sound.Right(i) * pan.right * kPanCompensation);
    }
    const std::size_t at = FrameAt(beat);
    dry.MixWrapped(placed, at, mix.gain);
    send.MixWrapped(placed, at, mix.gain * mix.send);
}

StereoBuffer Arrangement::MixDown(const Reverb& reverb) const {
    // The send buffer is heard only through the reverb, and the dry mix is added on top at full
    // level.
    StereoBuffer out = reverb.ProcessLooped(send);
    out.Mix(dry, 0, 1.0);
    return out;
}

} // namespace orvi::audio
