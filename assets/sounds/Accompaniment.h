#pragma once

#include "NoteSequence.h"

#include <vector>

namespace orvi::audio {

// One step of a repeating accompaniment figure, in beats from the start of its cycle.
struct PatternStep {
    double beat = 0.0;
    double beats = 0.5;
    int tone = 0; // a chord tone by index, counted upwards; for a bass line see BassTone
    double velocity = 0.6;
};

// The tones a bass line picks from a chord.
enum class BassTone { Root = 0, Fifth = 1, Octave = 2 };

// Writes the accompanying parts from a chord chart, so the harmony is stated once.
class Accompaniment {
public:
    // Each chord held for its full length, its tones voiced from low upwards.
    static std::vector<NoteEvent> Held(const std::vector<ChordEvent>& chords, int low,
                                       double velocity);
    // A figure repeated every cycle beats through each chord; tone i is the i-th chord tone
    // above low, and past the last tone the count goes on an octave higher.
    static std::vector<NoteEvent> Figure(const std::vector<ChordEvent>& chords, int low,
                                         double cycle, const std::vector<PatternStep>& steps);
    // A bass line: tone is a BassTone, the root being the chord's bass note above low.
    static std::vector<NoteEvent> Bass(const std::vector<ChordEvent>& chords, int low, double cycle,
                                       const std::vector<PatternStep>& steps);
};

} // namespace orvi::audio
