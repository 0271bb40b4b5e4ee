#pragma once

#include "Instrument.h"
#include "NoteSequence.h"
#include "Reverb.h"
#include "Rng.h"
#include "StereoBuffer.h"

#include <cstdint>
#include <vector>

namespace orvi::audio {

// How a part sits in the mix.
struct PartMix {
    double gain = 1.0;   // level of the part
    double pan = 0.0;    // -1 left .. +1 right
    double send = 0.2;   // share sent to the reverb
    double legato = 0.9; // share of each written length that the key is held
};

// A piece that loops: a whole number of bars, laid on a timeline that wraps around, so any
// note or echo that rings past the last bar is heard over the first one when the loop repeats.
// The timeline starts a moment before the first bar; that moment belongs to the end of the
// last bar and gives the loop a quiet place to turn around.
class Arrangement {
public:
    // bpm beats per minute, bars of beatsPerBar beats; leadIn seconds before the first bar.
    Arrangement(double bpm, int beatsPerBar, int bars, double leadIn);

    // Seconds of a number of beats.
    double SecondsOf(double beats) const { return beats * secondsPerBeat; }
    // Frames of the whole loop.
    std::size_t LoopFrames() const { return dry.Frames(); }

    // Plays each note of a part, shifted by transpose semitones.
    void PlayPart(const Instrument& instrument, const std::vector<NoteEvent>& notes,
                  const PartMix& mix, int transpose = 0);
    // Plays one note.
    void PlayNote(const Instrument& instrument, const NoteEvent& note, const PartMix& mix);
    // Places a ready-made sound (a drum hit) at a beat.
    void PlaySound(const StereoBuffer& sound, double beat, const PartMix& mix);
    // A fresh seed for a note's noise.
    std::uint64_t NextSeed() { return ++seeds; }

    // The finished loop: the dry parts and their reverb, which also rings around the seam.
    StereoBuffer MixDown(const Reverb& reverb) const;

private:
    std::size_t FrameAt(double beat);

    double secondsPerBeat;
    double leadIn;
    StereoBuffer dry;
    StereoBuffer send;
    Rng feel; // tiny timing differences, so the parts do not sound machine-stamped
    std::uint64_t seeds = 0;
};

} // namespace orvi::audio
