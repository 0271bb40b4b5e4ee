/*
 * Renders the piece from two strings of notation. The melody goes to the piano, while arpeggio,
 * pad and bass are all derived from the one chord sequence, so a changed chord moves all three.
 * Each part is placed in a shared Arrangement with its own mix settings, the drums follow, and the
 * mixdown with reverb comes after the last part.
 */
#include "WistfulTheme.h"

#include "Accompaniment.h"
#include "Arrangement.h"
#include "DrumKit.h"
#include "FmPiano.h"
#include "Marimba.h"
#include "PluckedBass.h"
#include "SoftPad.h"

namespace orvi::audio {

namespace {
constexpr double kTempo = 65.0;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 8;
constexpr double kLeadIn = 0.1;

// The lengths in each bar add up to four beats and there are kBars bars. The melody below keeps
// the same count, which holds the two in step.
constexpr const char* kChords = "Am:2 Am/G:2 | Fmaj7:2 E7:2 | Am:2 Am/G:2 | Dm7:2 G7:2 |"
                                "Cmaj7:2 Em7:2 | Fmaj7:2 Dm7:2 | Am:2 Fmaj7:2 | Bm7b5:2 E7:2 |";

constexpr const char* kMelody =
    "E5/1.5 D5/0.5 C5/1 B4/0.5 A4/0.5 | A4/1.5 C5/0.5 B4/1 G#4/1 |"
    "E5/1.5 D5/0.5 C5/1 E5/0.5 G5/0.5 | F5/1.5 E5/0.5 D5/1 B4/1 |"
    "E5/0.5@0.7 G5/0.5@0.75 B5/1.5@0.85 G5/0.5 E5/0.5 D5/0.5 |"
    "C5/0.5@0.7 E5/0.5@0.75 A5/1.5@0.85 G5/0.5 F5/0.5 E5/0.5 |"
    "E5/1.5 D5/0.5 C5/1 A4/0.5 C5/0.5 | B4/1.5 A4/0.5 G#4/1.5@0.65 r/0.5 |";

constexpr int kPadLow = 53;      // F3
constexpr int kArpeggioLow = 57; // A3
constexpr int kBassLow = 33;     // A1

// Builds up in layers: the shaker from the first bar, the kick from the third and the rim from the
// fifth. Positions are in beats from the start of the piece.
void PlayDrums(Arrangement& piece) {
    const DrumKit kit;
    const PartMix shaker{0.45, 0.35, 0.15, 1.0};
    const PartMix kick{0.6, 0.0, 0.05, 1.0};
    const PartMix rim{0.4, -0.25, 0.3, 1.0};
    for (int bar = 0; bar < kBars; ++bar) {
        const double start = bar * kBeatsPerBar;
        const bool lastBar = bar == kBars - 1;
        for (int eighth = 0; eighth < 2 * kBeatsPerBar; ++eighth) {
            // The last bar thins out so the loop turns around in a breath.
            if (lastBar && eighth >= 6) {
                // Eighth 5, at beat 2.5 of the bar, is the last one played, which leaves the final
                // beat without drums.
                break;
            }
            // Odd eighths lie between the beats and are the louder ones, giving the shaker its
            // lilt.
            const double velocity = eighth % 2 == 1 ? 0.55 : 0.3;
            piece.PlaySound(kit.Hit(DrumHit::Shaker, velocity, piece.NextSeed()),
                            start + 0.5 * eighth, shaker);
        }
        if (bar >= 2) {
            piece.PlaySound(kit.Hit(DrumHit::Kick, 0.7, 0), start, kick);
            if (!lastBar) {
                piece.PlaySound(kit.Hit(DrumHit::Kick, 0.45, 0), start + 2.5, kick);
            }
        }
        if (bar >= 4 && !lastBar) {
            piece.PlaySound(kit.Hit(DrumHit::Rim, 0.5, piece.NextSeed()), start + 3.0, rim);
        }
    }
}
} // namespace

std::optional<StereoBuffer> WistfulTheme::Render() {
    const auto chords = NoteSequence::Chords(kChords, kBeatsPerBar);
    const auto melody = NoteSequence::Melody(kMelody, kBeatsPerBar, 0.8);
    // Both are dereferenced below, so a string that fails to parse has to end the work here.
    if (!chords || !melody) {
        return std::nullopt;
    }
    Arrangement piece(kTempo, kBeatsPerBar, kBars, kLeadIn);

    const FmPiano piano(0.8, 0.3);
    piece.PlayPart(piano, *melody, PartMix{1.25, 0.1, 0.4, 0.95});

    const Marimba marimba;
    // The steps begin half a beat apart and fill the span of 2.0 given to Figure, the length of
    // each chord in kChords.
    const std::vector<PatternStep> arpeggio = {
        {0.0, 0.5, 0, 0.5}, {0.5, 0.5, 2, 0.35}, {1.0, 0.5, 1, 0.4}, {1.5, 0.5, 3, 0.35}};
    piece.PlayPart(marimba, Accompaniment::Figure(*chords, kArpeggioLow, 2.0, arpeggio),
                   PartMix{0.5, -0.35, 0.45, 1.0});

    const SoftPad pad(900.0, 0.6, 0.9);
    piece.PlayPart(pad, Accompaniment::Held(*chords, kPadLow, 0.7), PartMix{0.7, 0.0, 0.5, 0.92});

    const PluckedBass bass;
    // The number that picks a chord note in the arpeggio picks a BassTone here, hence the casts.
    const std::vector<PatternStep> walk = {{0.0, 1.4, static_cast<int>(BassTone::Root), 0.8},
                                           {1.5, 0.45, static_cast<int>(BassTone::Fifth), 0.45}};
    piece.PlayPart(bass, Accompaniment::Bass(*chords, kBassLow, 2.0, walk),
                   PartMix{0.9, 0.0, 0.05, 0.95});

    PlayDrums(piece);
    return piece.MixDown(Reverb(0.82, 0.45, 0.9));
}

} // namespace orvi::audio
