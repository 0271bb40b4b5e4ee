/*
 * Reads chord symbols into pitch classes and turns them into playable MIDI notes. Parse splits a
 * symbol into root, quality and optional slash bass, and a piece it cannot read makes the whole
 * symbol fail. The parsed chord keeps only pitch classes and intervals; Voicing and BassNote
 * settle the octave when called.
 */
#include "Chord.h"

#include <algorithm>
#include <array>

namespace orvi::audio {

namespace {
constexpr int kOctave = 12;

// A triad fills only three of the four slots, so count keeps its padding zero from being read as a
// second root.
struct Quality {
    std::string_view suffix;
    std::array<int, 4> intervals;
    std::size_t count;
};

// Longer suffixes first, so "m7b5" is not taken for "m".
constexpr std::array<Quality, 10> kQualities = {{
    {"m7b5", {0, 3, 6, 10}, 4},
    {"7sus4", {0, 5, 7, 10}, 4},
    {"maj7", {0, 4, 7, 11}, 4},
    {"add9", {0, 4, 7, 14}, 4},
    {"sus4", {0, 5, 7, 0}, 3},
    {"m7", {0, 3, 7, 10}, 4},
    {"m", {0, 3, 7, 0}, 3},
    {"7", {0, 4, 7, 10}, 4},
    {"6", {0, 4, 7, 9}, 4},
    {"", {0, 4, 7, 0}, 3},
}};
constexpr int kFlatFifth = 6;
constexpr int kFifth = 7;

int Place(int pitchClass, int low) {
    // The remainder of a negative number is negative or zero in C++, so 12 is added and the
    // remainder taken again. For D (2) above 57, -55 % 12 is -7, which becomes 5 and gives 62.
    return low + ((pitchClass - low) % kOctave + kOctave) % kOctave;
}
} // namespace

std::optional<int> PitchClassOf(std::string_view name) {
    static constexpr std::string_view kLetters = "CDEFGAB";
    static constexpr std::array<int, 7> kClasses = {0, 2, 4, 5, 7, 9, 11};
    if (name.empty() || kLetters.find(name[0]) == std::string_view::npos) {
        return std::nullopt;
    }
    int pc = kClasses[kLetters.find(name[0])];
    for (char c : name.substr(1)) {
        if (c == '#') {
            ++pc;
        } else if (c == 'b') {
            --pc;
        } else {
            return std::nullopt;
        }
    }
    // Accidentals can step outside the octave: Cb reaches -1 and comes back as 11.
    return (pc % kOctave + kOctave) % kOctave;
}

std::optional<Chord> Chord::Parse(std::string_view symbol) {
    const std::size_t slash = symbol.find('/');
    const std::string_view main = symbol.substr(0, slash);
    std::size_t rootLength = 1;
    // Accidentals follow the letter at once; the "b5" of "m7b5" comes after the quality.
    while (rootLength < main.size() && (main[rootLength] == '#' || main[rootLength] == 'b')) {
        ++rootLength;
    }
    const std::optional<int> root = PitchClassOf(main.substr(0, rootLength));
    if (!root) {
        return std::nullopt;
    }
    // A valid root guarantees at least rootLength characters, so this substr cannot throw.
    const std::string_view suffix = main.substr(rootLength);
    const auto quality = std::find_if(kQualities.begin(), kQualities.end(),
                                      [&](const Quality& q) { return q.suffix == suffix; });
    if (quality == kQualities.end()) {
        return std::nullopt;
    }
    Chord chord;
    chord.root = *root;
    chord.bass = *root;
    chord.intervals.assign(quality->intervals.begin(),
                           quality->intervals.begin() +
                               static_cast<std::ptrdiff_t>(quality->count));
    if (slash != std::string_view::npos) {
        const std::optional<int> bass = PitchClassOf(symbol.substr(slash + 1));
        if (!bass) {
            return std::nullopt;
        }
        chord.bass = *bass;
    }
    return chord;
}

int Chord::Fifth() const {
    const bool flatFifth =
        std::find(intervals.begin(), intervals.end(), kFlatFifth) != intervals.end();
    return (root + (flatFifth ? kFlatFifth : kFifth)) % kOctave;
}

std::vector<int> Chord::Voicing(int low) const {
    std::vector<int> notes;
    for (int interval : intervals) {
        notes.push_back(Place(root + interval, low));
    }
    // Wrapping each note into the octave breaks the order: D major from 57 arrives as 62, 66, 57.
    // unique drops only neighbouring repeats, so the sort also has to precede it.
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    return notes;
}

int Chord::BassNote(int low) const {
    return Place(bass, low);
}

} // namespace orvi::audio
