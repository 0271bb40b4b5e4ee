/*
 * Reads melodies and chord progressions written as text into lists of timed events, and converts
 * note names and MIDI numbers to pitches. Both readers split the text into tokens and keep a
 * running beat that gives each event its start. Bar lines produce no event; they only check that
 * the beats so far fill whole bars. The first bad token rejects the whole text, while empty text
 * gives an empty list.
 */
#include "NoteSequence.h"

#include "Chord.h"

#include <charconv>
#include <cmath>

namespace orvi::audio {

namespace {
constexpr int kMidiOfC0 = 12;
constexpr int kOctave = 12;
constexpr double kA4Midi = 69.0;
constexpr double kA4Hz = 440.0;
constexpr double kBeatTolerance = 1e-6;

// The whole text must be a number: an empty string or trailing characters give nothing, so "1x" is
// refused and not read as 1.
std::optional<double> NumberOf(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Splits on spaces; a bar line is a token of its own even when written against a note.
std::vector<std::string_view> Tokens(std::string_view text) {
    constexpr std::string_view kSpaces = " \n\t";
    constexpr std::string_view kBreaks = " \n\t|";
    std::vector<std::string_view> tokens;
    std::size_t at = text.find_first_not_of(kSpaces);
    while (at != std::string_view::npos) {
        // For the last token the end may be npos; substr then takes the rest and the loop stops.
        // "C4/1|D4/2" gives "C4/1", "|" and "D4/2".
        const std::size_t end = text[at] == '|' ? at + 1 : text.find_first_of(kBreaks, at);
        tokens.push_back(text.substr(at, end - at));
        at = end >= text.size() ? std::string_view::npos : text.find_first_not_of(kSpaces, end);
    }
    return tokens;
}

bool OnBarLine(double beat, int beatsPerBar) {
    const double bars = beat / beatsPerBar;
    // Multiplying back puts the tolerance in beats. Rounding accepts a sum of fractions that falls
    // a hair short of the bar as well as one a hair past it.
    return std::abs(bars - std::round(bars)) * beatsPerBar < kBeatTolerance;
}
} // namespace

std::optional<int> NoteSequence::MidiOf(std::string_view name) {
    if (name.size() < 2) {
        return std::nullopt;
    }
    const std::size_t digits = name.find_first_of("0123456789");
    if (digits == std::string_view::npos || digits == 0) {
        return std::nullopt;
    }
    const std::optional<int> pc = PitchClassOf(name.substr(0, digits));
    const std::optional<double> octave = NumberOf(name.substr(digits));
    if (!pc || !octave) {
        return std::nullopt;
    }
    // A pitch class of 9 in octave 4 gives 12 + 48 + 9 = 69, the A4 that Frequency is tuned to.
    return kMidiOfC0 + static_cast<int>(*octave) * kOctave + *pc;
}

double NoteSequence::Frequency(double midi) {
    // Each 12 steps double the frequency, so 81 gives 880 Hz; fractions of a semitone work too.
    return kA4Hz * std::pow(2.0, (midi - kA4Midi) / kOctave);
}

std::optional<std::vector<NoteEvent>> NoteSequence::Melody(std::string_view text, int beatsPerBar,
                                                           double velocity) {
    std::vector<NoteEvent> notes;
    double beat = 0.0;
    for (std::string_view token : Tokens(text)) {
        if (token == "|") {
            if (!OnBarLine(beat, beatsPerBar)) {
                return std::nullopt;
            }
            continue;
        }
        // The start is stored before the beat moves on: "C4/1 D4/3 | E4/2" in bars of four puts
        // the notes at beats 0, 1 and 4.
        NoteEvent note{beat, 0.0, 0, velocity};
        const std::size_t at = token.find('@');
        if (at != std::string_view::npos) {
            const std::optional<double> v = NumberOf(token.substr(at + 1));
            if (!v) {
                return std::nullopt;
            }
            note.velocity = *v;
            token = token.substr(0, at);
        }
        const std::size_t slash = token.find('/');
        const std::optional<double> beats =
            slash == std::string_view::npos ? std::nullopt : NumberOf(token.substr(slash + 1));
        if (!beats || *beats <= 0.0) {
            return std::nullopt;
        }
        note.beats = *beats;
        beat += *beats;
        const std::string_view name = token.substr(0, slash);
        // A rest has already moved the beat on, so skipping it leaves a gap in time and no event.
        if (name == "r") {
            continue;
        }
        const std::optional<int> midi = MidiOf(name);
        if (!midi) {
            return std::nullopt;
        }
        note.midi = *midi;
        notes.push_back(note);
    }
    return notes;
}

std::optional<std::vector<ChordEvent>> NoteSequence::Chords(std::string_view text,
                                                            int beatsPerBar) {
    std::vector<ChordEvent> chords;
    double beat = 0.0;
    for (std::string_view token : Tokens(text)) {
        if (token == "|") {
            if (!OnBarLine(beat, beatsPerBar)) {
                return std::nullopt;
            }
            continue;
        }
        const std::size_t colon = token.find(':');
        const std::optional<double> beats =
            colon == std::string_view::npos ? std::nullopt : NumberOf(token.substr(colon + 1));
        // Parsing here only checks the name; the event gets the text itself. A missing colon fails
        // on the empty length before the name is looked at.
        if (!beats || *beats <= 0.0 || !Chord::Parse(token.substr(0, colon))) {
            return std::nullopt;
        }
        chords.push_back(ChordEvent{beat, *beats, token.substr(0, colon)});
        beat += *beats;
    }
    return chords;
}

} // namespace orvi::audio
