/*
 * Turns a chord chart into note lists, either by holding each chord's voicing or by repeating a
 * step pattern through it. Both patterned parts share one loop and differ only in the function
 * that turns a step's tone number into a pitch. The chord symbols are parsed afresh on each call,
 * and nothing is kept between calls.
 */
#include "Accompaniment.h"

#include "Chord.h"

#include <functional>

namespace orvi::audio {

namespace {
constexpr int kOctave = 12;

using ToneOf = std::function<int(const Chord&, int tone)>;

std::vector<NoteEvent> Repeat(const std::vector<ChordEvent>& chords, double cycle,
                              const std::vector<PatternStep>& steps, const ToneOf& toneOf) {
    std::vector<NoteEvent> notes;
    for (const ChordEvent& event : chords) {
        const Chord chord = *Chord::Parse(event.symbol);
        // The pattern restarts with each chord, and cycle must be above zero for the loop to
        // advance.
        for (double start = 0.0; start < event.beats; start += cycle) {
            for (const PatternStep& step : steps) {
                const double at = start + step.beat;
                // Drops steps that start at or after the chord's end: with 6 beats and a cycle of
                // 4, a step at beat 3 sounds at 3 but not at 7. A kept note is not shortened, so
                // it may ring into the next chord.
                if (at >= event.beats) {
                    continue;
                }
                notes.push_back(NoteEvent{event.beat + at, step.beats, toneOf(chord, step.tone),
                                          step.velocity});
            }
        }
    }
    return notes;
}
} // namespace

std::vector<NoteEvent> Accompaniment::Held(const std::vector<ChordEvent>& chords, int low,
                                           double velocity) {
    std::vector<NoteEvent> notes;
    for (const ChordEvent& event : chords) {
        for (int midi : Chord::Parse(event.symbol)->Voicing(low)) {
            notes.push_back(NoteEvent{event.beat, event.beats, midi, velocity});
        }
    }
    return notes;
}

std::vector<NoteEvent> Accompaniment::Figure(const std::vector<ChordEvent>& chords, int low,
                                             double cycle, const std::vector<PatternStep>& steps) {
    return Repeat(chords, cycle, steps, [low](const Chord& chord, int tone) {
        const std::vector<int> voicing = chord.Voicing(low);
        const int size = static_cast<int>(voicing.size());
        // With three voiced tones, tone 4 takes index 1 and goes up 12 semitones. Tones must not
        // be negative.
        return voicing[static_cast<std::size_t>(tone % size)] + kOctave * (tone / size);
    });
}

std::vector<NoteEvent> Accompaniment::Bass(const std::vector<ChordEvent>& chords, int low,
                                           double cycle, const std::vector<PatternStep>& steps) {
    return Repeat(chords, cycle, steps, [low](const Chord& chord, int tone) {
        const int root = chord.BassNote(low);
        switch (static_cast<BassTone>(tone)) {
        case BassTone::Fifth:
            // Adding an octave before the remainder keeps the fifth above the root: a Fifth() of 2
            // and a Bass() of 7 give (2 - 7 + 12) % 12 = 7.
            return root + (chord.Fifth() - chord.Bass() + kOctave) % kOctave;
        case BassTone::Octave:
            return root + kOctave;
        case BassTone::Root:
            break;
        }
        return root;
    });
}

} // namespace orvi::audio
