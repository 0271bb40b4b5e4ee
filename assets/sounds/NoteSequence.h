#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace orvi::audio {

// A note of a written part, in beats from the start of the piece.
struct NoteEvent {
    double beat = 0.0;
    double beats = 1.0;
    int midi = 60;
    double velocity = 0.8;
};

// A chord of a written chord chart, in beats from the start of the piece.
struct ChordEvent {
    double beat = 0.0;
    double beats = 4.0;
    std::string_view symbol;
};

// Reads the compact notation the pieces are written in. A melody is a run of tokens
// "<note><octave>/<beats>" such as "E5/1.5" or "C#4/0.5", "r/<beats>" for a rest, and "@0.9"
// appended to set a note's velocity; a chord chart is "<symbol>:<beats>" tokens such as "Am:2".
// A "|" marks a bar line and must fall where the bar ends: a misplaced one is a writing error.
class NoteSequence {
public:
    // The notes of a melody, or nothing when it is mis-written or its bars do not add up.
    static std::optional<std::vector<NoteEvent>> Melody(std::string_view text, int beatsPerBar,
                                                        double velocity);
    // The chords of a chart, or nothing when it is mis-written or its bars do not add up.
    static std::optional<std::vector<ChordEvent>> Chords(std::string_view text, int beatsPerBar);
    // MIDI number of a note name with octave ("A4" = 69), or nothing.
    static std::optional<int> MidiOf(std::string_view name);
    // Frequency in Hz of a MIDI number (equal temperament, A4 = 440 Hz).
    static double Frequency(double midi);
};

} // namespace orvi::audio
