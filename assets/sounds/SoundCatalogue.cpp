/*
 * Turns a sound's identifier into finished stereo audio. Render first has the matching recipe
 * synthesise a raw buffer, then masters that buffer in place, as a seamless loop for the game-over
 * music and as a faded, loudness-matched one-shot for the rest. The small lookups supply the
 * length, fade and target level for each sound. Nothing is cached, so each call synthesises the
 * sound anew.
 */
#include "SoundCatalogue.h"

#include "AirEffects.h"
#include "BrightTheme.h"
#include "GlassEffects.h"
#include "Mastering.h"
#include "SignalEffects.h"
#include "StoneEffects.h"
#include "WistfulTheme.h"

namespace orvi::audio {

namespace {
constexpr double kFadeIn = 0.002;
constexpr double kShortFadeOut = 0.25;  // for sounds whose tail has died already
constexpr double kLongFadeOut = 0.6;    // for sounds that ring to their very end
constexpr double kClickBurstTrim = 1.8; // dB under the other effects
} // namespace

double SoundCatalogue::Seconds(Sound sound) {
    switch (sound) {
    case Sound::BoardIn:
        return 1.94;
    case Sound::LinesVanish:
        return 2.35;
    case Sound::GemsDrop:
        return 0.77;
    case Sound::NewGame:
        return 1.58;
    case Sound::Select:
        return 2.91;
    case Sound::FlyIn:
        return 2.59;
    case Sound::GameOverLost:
        return 29.54;
    case Sound::GameOverWon:
        return 42.60;
    case Sound::Joker:
        return 2.18;
    case Sound::Move:
        return 4.09;
    case Sound::Refuse:
        return 1.25; // the two knocks and their room have died away by then
    case Sound::BoardOut:
        return 1.43;
    case Sound::Undo:
        return 1.91;
    }
    // Reached by a value that has no case above; Raw gives such a sound no buffer unless it has a
    // case there.
    return 0.0;
}

// With the trim, the drop aims at -16.0 - 1.8 = -17.8 LUFS.
double SoundCatalogue::Loudness(Sound sound) {
    // A burst of clicks is heard louder than its loudest 400 ms says, and the drop plays every
    // turn: it sits a little under the other effects.
    return sound == Sound::GemsDrop ? Mastering::kEffectLoudness - kClickBurstTrim
                                    : Mastering::kEffectLoudness;
}

bool SoundCatalogue::IsMusic(Sound sound) {
    return sound == Sound::GameOverLost || sound == Sound::GameOverWon;
}

// The fade lies inside the effect's length and adds nothing to it: a 2.35 s sound with the long
// fade starts sinking at 1.75 s.
double SoundCatalogue::FadeOut(Sound sound) {
    switch (sound) {
    case Sound::LinesVanish:
    case Sound::Select:
    case Sound::Joker:
    case Sound::FlyIn:
    case Sound::Move:
        return kLongFadeOut;
    default:
        return kShortFadeOut;
    }
}

// The music recipes take no length, so changing their entries in Seconds leaves the rendered
// pieces as they are.
std::optional<StereoBuffer> SoundCatalogue::Raw(Sound sound) {
    const double seconds = Seconds(sound);
    switch (sound) {
    case Sound::BoardIn:
        return StoneEffects::BoardIn(seconds);
    case Sound::BoardOut:
        return StoneEffects::BoardOut(seconds);
    case Sound::Move:
        return StoneEffects::Rolling(seconds);
    case Sound::LinesVanish:
        return GlassEffects::Chimes(seconds);
    case Sound::GemsDrop:
        return GlassEffects::Drops(seconds);
    case Sound::Select:
        return GlassEffects::Select(seconds);
    case Sound::Joker:
        return GlassEffects::Sparkle(seconds);
    case Sound::NewGame:
        return AirEffects::Whoosh(seconds);
    case Sound::FlyIn:
        return AirEffects::FlyIn(seconds);
    case Sound::Undo:
        return AirEffects::Lift(seconds);
    case Sound::Refuse:
        return SignalEffects::Refuse(seconds);
    case Sound::GameOverLost:
        return WistfulTheme::Render();
    case Sound::GameOverWon:
        return BrightTheme::Render();
    }
    return std::nullopt;
}

std::optional<StereoBuffer> SoundCatalogue::Render(Sound sound) {
    std::optional<StereoBuffer> buffer = Raw(sound);
    if (!buffer) {
        return std::nullopt;
    }
    // A loop must not get the edge fades, which would leave a dip at the seam on each repeat;
    // FinishLoop applies one gain throughout and turns the start point instead.
    if (IsMusic(sound)) {
        Mastering::FinishLoop(*buffer);
    } else {
        Mastering::FinishEffect(*buffer, kFadeIn, FadeOut(sound), Loudness(sound));
    }
    return buffer;
}

} // namespace orvi::audio
