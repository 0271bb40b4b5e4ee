/*
 * Composes a looping piece from note and chord strings and renders it to one stereo buffer. Render
 * first parses the strings and gives up if one fails, then lays melodies, accompaniment and drums
 * on a single Arrangement and mixes it down at the end. Positions are counted in beats; the
 * sections are written from their own beginning and shifted into place before they are played. The
 * drums follow bar numbers instead, with fills and hats chosen by the bar's place in its section.
 */
#include "BrightTheme.h"

#include "Accompaniment.h"
#include "Arrangement.h"
#include "DrumKit.h"
#include "FmPiano.h"
#include "GlassBell.h"
#include "Marimba.h"
#include "PluckedBass.h"
#include "SoftPad.h"

namespace orvi::audio {

namespace {
constexpr double kTempo = 135.0;
constexpr int kBeatsPerBar = 4;
// The section strings fill eight bars each, and the section offsets are computed from this number,
// not from the strings. A section written longer would sound over the start of the next one, and a
// shorter one would leave a gap.
constexpr int kSectionBars = 8;
constexpr int kBars = 3 * kSectionBars;
constexpr double kLeadIn = 0.1;
constexpr double kSectionBeats = kSectionBars * kBeatsPerBar;

constexpr const char* kChordsA = "D:4 | A:4 | Bm:4 | G:4 | D:4 | A:4 | G:2 A:2 | D:4 |";
constexpr const char* kChordsB = "G:4 | A:4 | F#m:4 | Bm:4 | G:4 | A:4 | Em7:2 F#m:2 | G:2 A7:2 |";
constexpr const char* kChordsA2 = "D:4 | A/C#:4 | Bm:4 | G:4 | D:4 | A:4 | G:2 A:2 | D:2 A7:2 |";

constexpr const char* kMelodyA =
    "D5/0.5 F#5/0.5 A5/1 F#5/0.5 A5/0.5 B5/1 | A5/1.5 E5/0.5 C#5/1 E5/1 |"
    "D5/0.5 F#5/0.5 B5/1 A5/0.5 F#5/0.5 D5/1 | G5/1.5 F#5/0.5 E5/1 r/1 |"
    "D5/0.5 F#5/0.5 A5/1 F#5/0.5 A5/0.5 D6/1 | C#6/1.5 B5/0.5 A5/1 E5/1 |"
    "B5/1 G5/1 A5/1 C#6/1 | D6/2 A5/1 F#5/1 |";
constexpr const char* kMelodyB =
    "B4/0.5 D5/0.5 G5/0.75 F#5/0.75 G5/0.5 B5/1 | A5/1.5 G5/0.5 F#5/0.5 E5/0.5 C#5/1 |"
    "C#5/0.5 F#5/0.5 A5/1 C#6/1 A5/0.5 F#5/0.5 | B5/1.5 A5/0.5 F#5/1 D5/1 |"
    "G5/0.5 A5/0.5 B5/1 D6/1 B5/1 | C#6/1.5 B5/0.5 A5/1 E5/1 |"
    "G5/1 E5/1 F#5/1 A5/1 | B5/1 G5/1 E5/1 C#5/1 |";
constexpr const char* kMelodyA2 =
    "D5/0.5 F#5/0.5 A5/1 F#5/0.5 A5/0.5 B5/0.5 C#6/0.5 | E6/1.5 C#6/0.5 A5/1 E5/1 |"
    "D6/0.5 C#6/0.5 B5/1 A5/0.5 F#5/0.5 D5/1 | G5/1.5 A5/0.5 B5/1 r/1 |"
    "A5/0.5 F#5/0.5 A5/1 D6/0.5 C#6/0.5 D6/1 | E6/1.5 D6/0.5 C#6/1 A5/1 |"
    "B5/1 D6/1 C#6/1 E6/1 | D6/1.5 A5/0.5 G5/0.5 F#5/0.5 E5/0.5@0.6 r/0.5 |";

// A run of glass up the dominant seventh, lifting the last bar of the middle part into the
// theme's return.
constexpr const char* kLiftRun = "r/3 A5/0.25@0.4 C#6/0.25@0.5 E6/0.25@0.6 G6/0.25@0.7 |";
// Bars count from zero here, so the middle part ends with bar 15, and the run's own bar begins at
// (2 * 8 - 1) * 4 = beat 60. Its opening rest of three beats puts the first note on beat 63.
constexpr double kLiftRunBeat = (2 * kSectionBars - 1) * kBeatsPerBar;

constexpr int kCompLow = 57; // A3
constexpr int kPadLow = 62;  // D4
constexpr int kBassLow = 35; // B1
constexpr int kOctave = 12;

// A part written as three sections, shifted onto the timeline.
std::vector<NoteEvent> Sections(const std::vector<std::vector<NoteEvent>>& sections) {
    std::vector<NoteEvent> all;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        for (NoteEvent note : sections[s]) {
            // The offset comes from the index, so an empty section still takes up its 32 beats. In
            // {A, {}, A2} the last melody starts at beat 64.
            note.beat += kSectionBeats * static_cast<double>(s);
            all.push_back(note);
        }
    }
    return all;
}

std::vector<ChordEvent> Shifted(std::vector<ChordEvent> chords, double beats) {
    for (ChordEvent& chord : chords) {
        chord.beat += beats;
    }
    return chords;
}

void PlayBar(Arrangement& piece, const DrumKit& kit, int bar) {
    const PartMix kick{0.65, 0.0, 0.05, 1.0};
    const PartMix snare{0.55, 0.1, 0.3, 1.0};
    const PartMix hat{0.5, 0.4, 0.1, 1.0};
    const double start = bar * kBeatsPerBar;
    // True for bars 7, 15 and 23, which close the three sections.
    const bool phraseEnd = bar % kSectionBars == kSectionBars - 1;
    const bool lastBar = bar == kBars - 1;
    const bool middle = bar >= kSectionBars && bar < 2 * kSectionBars;
    // The kick ignores its seed, so a constant 0 does; the snare and hats take a new one for each
    // hit so that their noise differs.
    piece.PlaySound(kit.Hit(DrumHit::Kick, 0.85, 0), start, kick);
    piece.PlaySound(kit.Hit(DrumHit::Kick, 0.7, 0), start + 2.0, kick);
    if (middle) {
        piece.PlaySound(kit.Hit(DrumHit::Kick, 0.45, 0), start + 2.5, kick);
    }
    piece.PlaySound(kit.Hit(DrumHit::Snare, 0.7, piece.NextSeed()), start + 1.0, snare);
    if (!phraseEnd) {
        piece.PlaySound(kit.Hit(DrumHit::Snare, 0.7, piece.NextSeed()), start + 3.0, snare);
    } else {
        // A little fill that lifts into the next phrase; the last one stops short of the seam.
        const int hits = lastBar ? 3 : 4;
        // Four hits fall on beats 3, 3.25, 3.5 and 3.75 of the bar with velocities rising from
        // 0.45 to 0.75; with three, the final sixteenth has no hit.
        for (int i = 0; i < hits; ++i) {
            piece.PlaySound(kit.Hit(DrumHit::Snare, 0.45 + 0.1 * i, piece.NextSeed()),
                            start + 3.0 + 0.25 * i, snare);
        }
    }
    for (int eighth = 0; eighth < 2 * kBeatsPerBar; ++eighth) {
        // Eighth 6 is beat 3, where the fill begins, so the hats make way for it.
        if (phraseEnd && eighth >= 6) {
            break;
        }
        // Bars 7, 15 and 23 also satisfy the bar test but have left the loop by now, so the open
        // hat sounds only at the end of bars 3, 11 and 19.
        const bool open = eighth == 7 && bar % 4 == 3;
        const double velocity = eighth % 2 == 1 ? 0.8 : 0.45;
        piece.PlaySound(
            kit.Hit(open ? DrumHit::OpenHat : DrumHit::ClosedHat, velocity, piece.NextSeed()),
            start + 0.5 * eighth, hat);
    }
}

void PlayDrums(Arrangement& piece) {
    const DrumKit kit;
    for (int bar = 0; bar < kBars; ++bar) {
        PlayBar(piece, kit, bar);
    }
}

void PlayAccompaniment(Arrangement& piece, const std::vector<ChordEvent>& chords) {
    const FmPiano keys(0.7);
    const std::vector<PatternStep> comp = {{0.0, 0.9, 0, 0.5}, {0.0, 0.9, 1, 0.5},
                                           {0.0, 0.9, 2, 0.5}, {1.5, 0.4, 0, 0.4},
                                           {1.5, 0.4, 1, 0.4}, {1.5, 0.4, 2, 0.4}};
    piece.PlayPart(keys, Accompaniment::Figure(chords, kCompLow, 2.0, comp),
                   PartMix{0.32, -0.35, 0.3, 0.9});

    const SoftPad pad(1500.0, 0.25, 0.6);
    piece.PlayPart(pad, Accompaniment::Held(chords, kPadLow, 0.6), PartMix{0.45, 0.0, 0.45, 0.95});

    const PluckedBass bass;
    const auto root = static_cast<int>(BassTone::Root);
    const auto fifth = static_cast<int>(BassTone::Fifth);
    const auto octave = static_cast<int>(BassTone::Octave);
    const std::vector<PatternStep> line = {
        {0.0, 0.9, root, 0.85}, {1.0, 0.4, fifth, 0.55}, {1.5, 0.4, octave, 0.6}};
    piece.PlayPart(bass, Accompaniment::Bass(chords, kBassLow, 2.0, line),
                   PartMix{0.85, 0.0, 0.05, 0.9});
}
} // namespace

std::optional<StereoBuffer> BrightTheme::Render() {
    const auto chordsA = NoteSequence::Chords(kChordsA, kBeatsPerBar);
    const auto chordsB = NoteSequence::Chords(kChordsB, kBeatsPerBar);
    const auto chordsA2 = NoteSequence::Chords(kChordsA2, kBeatsPerBar);
    const auto melodyA = NoteSequence::Melody(kMelodyA, kBeatsPerBar, 0.8);
    const auto melodyB = NoteSequence::Melody(kMelodyB, kBeatsPerBar, 0.75);
    const auto melodyA2 = NoteSequence::Melody(kMelodyA2, kBeatsPerBar, 0.85);
    auto liftRun = NoteSequence::Melody(kLiftRun, kBeatsPerBar, 0.5);
    // The optionals are dereferenced without further checks below, so this test must come first.
    if (!chordsA || !chordsB || !chordsA2 || !melodyA || !melodyB || !melodyA2 || !liftRun) {
        return std::nullopt;
    }
    Arrangement piece(kTempo, kBeatsPerBar, kBars, kLeadIn);

    const Marimba marimba;
    piece.PlayPart(marimba, Sections({*melodyA, {}, *melodyA2}), PartMix{1.25, 0.15, 0.25, 1.0});
    // The marimba doubles the piano's middle melody an octave lower and more quietly, on the other
    // side of the stereo field.
    piece.PlayPart(marimba, Sections({{}, *melodyB, {}}), PartMix{0.45, -0.2, 0.3, 1.0}, -kOctave);
    const FmPiano lead(1.1, 0.2);
    piece.PlayPart(lead, Sections({{}, *melodyB, {}}), PartMix{1.0, 0.15, 0.35, 0.9});
    const GlassBell bells(0.6, 0.5);
    piece.PlayPart(bells, Sections({{}, {}, *melodyA2}), PartMix{0.25, 0.4, 0.45, 1.0}, kOctave);
    for (NoteEvent& note : *liftRun) {
        note.beat += kLiftRunBeat;
    }
    piece.PlayPart(bells, *liftRun, PartMix{0.6, -0.3, 0.5, 1.0});

    std::vector<ChordEvent> chords = *chordsA;
    // Appending the sections in playing order keeps the chords in time order across the 96 beats.
    for (const ChordEvent& c : Shifted(*chordsB, kSectionBeats)) {
        chords.push_back(c);
    }
    for (const ChordEvent& c : Shifted(*chordsA2, 2 * kSectionBeats)) {
        chords.push_back(c);
    }
    PlayAccompaniment(piece, chords);
    PlayDrums(piece);
    // MixDown works on what has been played so far, so it has to come last.
    return piece.MixDown(Reverb(0.72, 0.4, 0.9));
}

} // namespace orvi::audio
