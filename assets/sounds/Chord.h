#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace orvi::audio {

// A chord named the way musicians write it: "Am", "F#m7", "Cmaj7", "E7sus4", "Bm7b5",
// "A/C#" (a slash names the bass note).
class Chord {
public:
    // The chord of a symbol, or nothing when the symbol is not understood.
    static std::optional<Chord> Parse(std::string_view symbol);

    // Pitch class of the root, 0 = C .. 11 = B.
    int Root() const { return root; }
    // Pitch class of the bass note: the root unless a slash names another.
    int Bass() const { return bass; }
    // Pitch class of the fifth (or of the flat fifth of a half-diminished chord).
    int Fifth() const;
    // The chord's notes as MIDI numbers, each placed in [low, low + 12), lowest first.
    std::vector<int> Voicing(int low) const;
    // The MIDI number of the bass note in [low, low + 12).
    int BassNote(int low) const;

private:
    int root = 0;
    int bass = 0;
    std::vector<int> intervals; // semitones above the root
};

// Pitch class of a note name ("C", "F#", "Bb"), or nothing.
std::optional<int> PitchClassOf(std::string_view name);

} // namespace orvi::audio
