// Checks every generated sound file as the player's machine will receive it: a WAV the audio
// back end accepts, of the catalogued length, clean at its edges, as loud as its companions,
// timed to what the board shows, and for the music, a loop that turns around without a seam.

#include "GameSession.h"
#include "LandingStrike.h"
#include "LoudnessMeter.h"
#include "RecordingOutside.h"
#include "ScriptedRandom.h"
#include "Sound.h"
#include "WavFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvi::test {

using namespace orvi::audio;
namespace {

// The lengths the game's catalogue gives, in seconds.
struct CatalogueEntry {
    Sound sound;
    double seconds;
};
constexpr std::array<CatalogueEntry, 13> kCatalogue = {{
    {Sound::BoardIn, 1.94},
    {Sound::LinesVanish, 2.35},
    {Sound::GemsDrop, 0.77},
    {Sound::NewGame, 1.58},
    {Sound::Select, 2.91},
    {Sound::FlyIn, 2.59},
    {Sound::GameOverLost, 29.54},
    {Sound::GameOverWon, 42.60},
    {Sound::Joker, 2.18},
    {Sound::Move, 4.09},
    {Sound::Refuse, 1.25},
    {Sound::BoardOut, 1.43},
    {Sound::Undo, 1.91},
}};

constexpr double kLengthTolerance = 0.02; // share of the catalogued length
constexpr double kCeilingDbfs = -1.0;
constexpr double kEdgeSeconds = 0.0005;
constexpr double kEffectEdgeLevel = 0.004;  // -48 dBFS
constexpr double kMusicEdgeLevel = 0.01;    // -40 dBFS: a loop starts inside its own tail
constexpr double kEffectLoudnessBand = 2.0; // dB either side of the effects' median
constexpr double kMusicBelowMin = 1.0;      // dB under the effects' median
constexpr double kMusicBelowMax = 6.0;
constexpr double kTypicalStepQuantile = 0.99;
constexpr double kSeamWindowSeconds = 0.03;
constexpr double kSeamLevelTolerance = 4.0; // dB
constexpr double kSilentLevel = 0.001;      // -60 dBFS
constexpr double kLongestSilentEnd = 0.3;   // seconds

bool IsMusic(Sound sound) {
    return sound == Sound::GameOverLost || sound == Sound::GameOverWon;
}

std::string PathOf(Sound sound) {
    return std::string(ORVI_SOUND_DIR) + "/" + std::to_string(static_cast<int>(sound)) + ".wav";
}

WavFile Load(Sound sound) {
    std::optional<WavFile> wav = WavFile::Load(PathOf(sound));
    if (!wav) {
        ADD_FAILURE() << "cannot read " << PathOf(sound);
        return WavFile();
    }
    return *wav;
}

double CatalogueSeconds(Sound sound) {
    const auto entry = std::find_if(kCatalogue.begin(), kCatalogue.end(),
                                    [sound](const CatalogueEntry& e) { return e.sound == sound; });
    return entry == kCatalogue.end() ? 0.0 : entry->seconds;
}

std::string NameOf(const ::testing::TestParamInfo<Sound>& info) {
    return "Sound" + std::to_string(static_cast<int>(info.param));
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double ToDb(double level) {
    return 20.0 * std::log10(std::max(level, 1e-9));
}

// RMS of one channel over [first, first + count), and RMS of its sample-to-sample steps, which
// weighs the high frequencies: together they say whether level and tone match.
struct WindowLevel {
    double rms = 0.0;
    double stepRms = 0.0;
};
WindowLevel LevelOf(const WavFile& wav, int channel, std::size_t first, std::size_t count) {
    double sum = 0.0, steps = 0.0;
    for (std::size_t i = first; i < first + count; ++i) {
        const double x = wav.At(i, channel);
        const double d = x - wav.At(i == 0 ? wav.Frames() - 1 : i - 1, channel);
        sum += x * x;
        steps += d * d;
    }
    return WindowLevel{std::sqrt(sum / count), std::sqrt(steps / count)};
}

class SoundFileTest : public ::testing::TestWithParam<Sound> {};

// Guards the format the audio back end is given: a wrong field makes a sound unplayable or
// play at the wrong speed.
TEST_P(SoundFileTest, HeaderDescribesStereo16BitPcmAt44100Hz) {
    const WavFile wav = Load(GetParam());
    EXPECT_EQ(wav.format, 1) << "PCM";
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.sampleRate, 44100U);
    EXPECT_EQ(wav.bitsPerSample, 16);
    EXPECT_EQ(wav.blockAlign, 4);
    EXPECT_EQ(wav.byteRate, 44100U * 4U);
    EXPECT_EQ(wav.riffSize + 8, wav.fileSize);
    EXPECT_EQ(wav.dataSize + 44, wav.fileSize) << "header and data only, nothing lost";
    EXPECT_EQ(wav.dataSize % 4, 0U) << "whole frames";
}

// Guards the timing the game's phases are built around (a slide thumps when the board lands).
TEST_P(SoundFileTest, LengthIsTheCataloguesLength) {
    const WavFile wav = Load(GetParam());
    const double expected = CatalogueSeconds(GetParam());
    const double seconds = static_cast<double>(wav.Frames()) / wav.sampleRate;
    EXPECT_NEAR(seconds, expected, expected * kLengthTolerance);
}

// Guards against clipping on playback and in resampling: peaks keep 1 dB of headroom.
TEST_P(SoundFileTest, PeakStaysBelowMinusOneDbfs) {
    const WavFile wav = Load(GetParam());
    EXPECT_LE(LoudnessMeter::PeakDb(wav.ToBuffer()), kCeilingDbfs);
}

// Guards against a click when a sound starts from silence or is cut at its end. An effect
// rises from and falls to silence; a loop is turned to start at a quiet instant of its own
// music, so its first and last frames are near zero.
TEST_P(SoundFileTest, StartsAndEndsWithoutAClick) {
    const WavFile wav = Load(GetParam());
    const bool music = IsMusic(GetParam());
    const double limit = music ? kMusicEdgeLevel : kEffectEdgeLevel;
    const std::size_t edge = music ? 1 : static_cast<std::size_t>(kEdgeSeconds * wav.sampleRate);
    ASSERT_GT(wav.Frames(), 2 * edge);
    for (int channel = 0; channel < 2; ++channel) {
        for (std::size_t i = 0; i < edge; ++i) {
            EXPECT_LE(std::abs(wav.At(i, channel)), limit) << "frame " << i;
            EXPECT_LE(std::abs(wav.At(wav.Frames() - 1 - i, channel)), limit)
                << "frame " << i << " before the end";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllSounds, SoundFileTest, ::testing::ValuesIn(kAllSounds), NameOf);

// Guards the balance between sounds: no effect jumps out or gets lost, and the music stays a
// little behind them.
TEST(SoundLoudness, EffectsAreEvenAndMusicSitsSlightlyBelow) {
    std::vector<double> effects;
    for (Sound sound : kAllSounds) {
        if (!IsMusic(sound)) {
            effects.push_back(LoudnessMeter::MaxShortTerm(Load(sound).ToBuffer()));
        }
    }
    const double median = Median(effects);
    for (Sound sound : kAllSounds) {
        const double loudness = LoudnessMeter::MaxShortTerm(Load(sound).ToBuffer());
        if (IsMusic(sound)) {
            EXPECT_LE(loudness, median - kMusicBelowMin) << static_cast<int>(sound);
            EXPECT_GE(loudness, median - kMusicBelowMax) << static_cast<int>(sound);
        } else {
            EXPECT_NEAR(loudness, median, kEffectLoudnessBand) << static_cast<int>(sound);
        }
    }
}

class MusicLoopTest : public ::testing::TestWithParam<Sound> {};

// Guards the loop point: the jump from the last frame back to the first is no bigger than the
// ordinary steps of the music, so no click is heard at each repeat.
TEST_P(MusicLoopTest, SeamStepIsNoLargerThanTypicalSteps) {
    const WavFile wav = Load(GetParam());
    ASSERT_GT(wav.Frames(), 1U);
    for (int channel = 0; channel < 2; ++channel) {
        std::vector<double> steps;
        for (std::size_t i = 1; i < wav.Frames(); ++i) {
            steps.push_back(std::abs(wav.At(i, channel) - wav.At(i - 1, channel)));
        }
        std::sort(steps.begin(), steps.end());
        const double typical = steps[static_cast<std::size_t>(kTypicalStepQuantile * steps.size())];
        const double seam = std::abs(wav.At(0, channel) - wav.At(wav.Frames() - 1, channel));
        EXPECT_LE(seam, typical) << "channel " << channel;
    }
}

// Guards the continuity of the music over the loop point: the moment before the end and the
// moment after the start have the same level and the same brightness, as if the piece went on.
TEST_P(MusicLoopTest, LevelAndToneCarryOverTheSeam) {
    const WavFile wav = Load(GetParam());
    const auto window = static_cast<std::size_t>(kSeamWindowSeconds * wav.sampleRate);
    ASSERT_GT(wav.Frames(), 2 * window);
    for (int channel = 0; channel < 2; ++channel) {
        const WindowLevel before = LevelOf(wav, channel, wav.Frames() - window, window);
        const WindowLevel after = LevelOf(wav, channel, 0, window);
        EXPECT_NEAR(ToDb(before.rms), ToDb(after.rms), kSeamLevelTolerance) << channel;
        EXPECT_NEAR(ToDb(before.stepRms), ToDb(after.stepRms), kSeamLevelTolerance) << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(GameOverPieces, MusicLoopTest,
                         ::testing::Values(Sound::GameOverLost, Sound::GameOverWon), NameOf);

// Guards the meter the loudness checks rely on: a full-scale 997 Hz sine in one channel reads
// -3.01 LUFS by the broadcast definition, and a quieter one lower by exactly its gain.
TEST(LoudnessMeter, ReadsReferenceSinesAtTheirDefinedLoudness) {
    constexpr double kReferenceHz = 997.0;
    for (const double gainDb : {0.0, -20.0}) {
        StereoBuffer sine = StereoBuffer::OfSeconds(1.0);
        const double amplitude = std::pow(10.0, gainDb / 20.0);
        for (std::size_t i = 0; i < sine.Frames(); ++i) {
            const double t = static_cast<double>(i) / StereoBuffer::kSampleRate;
            sine.Set(i, amplitude * std::sin(2.0 * 3.141592653589793 * kReferenceHz * t), 0.0);
        }
        EXPECT_NEAR(LoudnessMeter::MaxShortTerm(sine), -3.01 + gainDb, 0.1) << gainDb;
    }
}

// Guards the balance of the one effect that plays every turn: the drop is a burst of clicks,
// which the loudest 400 ms understate, so over its whole length and in its peaks it must not
// stand above the other effects.
TEST(SoundLoudness, TheDropIsNoLouderThanTheOtherEffects) {
    double quietest = 0.0;
    double loudest = -200.0;
    double highestPeak = -200.0;
    for (Sound sound : kAllSounds) {
        if (!IsMusic(sound) && sound != Sound::GemsDrop) {
            const StereoBuffer other = Load(sound).ToBuffer();
            quietest = std::min(quietest, LoudnessMeter::Integrated(other));
            loudest = std::max(loudest, LoudnessMeter::Integrated(other));
            highestPeak = std::max(highestPeak, LoudnessMeter::PeakDb(other));
        }
    }
    const StereoBuffer drop = Load(Sound::GemsDrop).ToBuffer();
    EXPECT_LE(LoudnessMeter::Integrated(drop), loudest);
    EXPECT_GE(LoudnessMeter::Integrated(drop), quietest);
    EXPECT_LE(LoudnessMeter::PeakDb(drop), highestPeak);
}

// Guards against an effect that keeps the player busy with silence: once an effect has died
// away, its file ends.
TEST(SoundLength, EffectsEndSoonAfterTheyFallSilent) {
    for (Sound sound : kAllSounds) {
        if (IsMusic(sound)) {
            continue;
        }
        const WavFile wav = Load(sound);
        std::size_t lastHeard = 0;
        for (std::size_t i = 0; i < wav.Frames(); ++i) {
            if (std::max(std::abs(wav.At(i, 0)), std::abs(wav.At(i, 1))) > kSilentLevel) {
                lastHeard = i;
            }
        }
        const double silentEnd = static_cast<double>(wav.Frames() - lastHeard) / wav.sampleRate;
        EXPECT_LE(silentEnd, kLongestSilentEnd) << static_cast<int>(sound);
    }
}

// Seconds into a sound at which its first strike is heard: the end of the first millisecond
// whose energy comes within kStrikeBelowLoudest of the loudest millisecond's.
double StrikeOnsetSeconds(const WavFile& wav) {
    const Strike strike = FirstStrike(wav.Frames(), wav.sampleRate / 1000, [&wav](std::size_t f) {
        return wav.At(f, 0) * wav.At(f, 0) + wav.At(f, 1) * wav.At(f, 1);
    });
    return static_cast<double>(strike.frame) / wav.sampleRate;
}

// One drop as the game plays it, in seconds from the tick that starts it: the tick that shows
// its gem resting on its cell, and the tick that starts its sound.
struct DropTiming {
    double landed = -1.0;
    double soundStarted = -1.0;
};

// The first drop of a new game of one gem a turn, steered into `row`, in a window of the given
// size, with the timer calling every millisecond as the view's does.
DropTiming TimeDrop(int boardSize, int row, int width, int height) {
    const auto random = std::make_shared<ScriptedRandom>();
    RecordingOutside outside;
    outside.settings.parameters = GameParameters{.boardSize = boardSize, .addCount = 1};
    GameSession session(outside);
    session.board.random = random;
    session.layout.SetClientSize(width, height);
    session.StartGame();
    const CellList& free = session.board.freeCells;
    const auto cell =
        std::find_if(free.begin(), free.end(), [row](CellPos c) { return c.y == row; });
    if (cell == free.end()) {
        ADD_FAILURE() << "no free cell in row " << row;
        return {};
    }
    random->Push({DrawPicking(static_cast<std::size_t>(cell - free.begin()), free.size())});

    DropTiming timing;
    int64_t start = -1;
    constexpr int64_t kGiveUpMs = 5000;
    for (int64_t ms = 0; ms < kGiveUpMs && timing.landed < 0; ++ms) {
        ++outside.now;
        const TurnPhase before = session.turn.phase;
        const std::size_t heard = outside.sounds.size();
        session.OnTimer();
        const TurnPhase after = session.turn.phase;
        if (after == TurnPhase::Dropping && before != TurnPhase::Dropping) {
            start = outside.now;
        }
        const auto seconds = [&] { return static_cast<double>(outside.now - start) / 1000.0; };
        if (start >= 0 &&
            std::find(outside.sounds.begin() + static_cast<std::ptrdiff_t>(heard),
                      outside.sounds.end(), Sound::GemsDrop) != outside.sounds.end()) {
            timing.soundStarted = seconds();
        }
        if (start >= 0 && before == TurnPhase::Dropping && after != TurnPhase::Dropping) {
            timing.landed = seconds();
        }
    }
    EXPECT_EQ(session.board.spawned.size(), 1u);
    if (!session.board.spawned.empty()) {
        EXPECT_EQ(session.board.spawned.front().y, row) << "the gem fell into another row";
    }
    return timing;
}

// Guards the drop's timing: the marbles are heard landing while the board shows them landing,
// however far they fall, on every board and at every window size. The fall's length comes from
// the rules' own animation and the strike's place in the sound from its samples, so moving
// either alone breaks it.
TEST(SoundTiming, TheDropIsHeardWhenItsGemsLandInEveryRow) {
    const double onset = StrikeOnsetSeconds(Load(Sound::GemsDrop));
    for (const auto& [width, height] :
         {std::pair{1080, 900}, std::pair{1920, 1600}, std::pair{3840, 2160}}) {
        for (int boardSize = kMinBoardSize; boardSize <= kMaxBoardSize; ++boardSize) {
            for (int row = 0; row < boardSize; ++row) {
                SCOPED_TRACE(testing::Message() << width << " x " << height << ", N = " << boardSize
                                                << ", row " << row);
                const DropTiming drop = TimeDrop(boardSize, row, width, height);
                ASSERT_GE(drop.landed, 0.0) << "the gem never landed";
                ASSERT_GE(drop.soundStarted, 0.0) << "the drop was not heard";
                EXPECT_NEAR(drop.soundStarted + onset, drop.landed, kStrikeFromLanding)
                    << "landed at " << drop.landed << " s, strike heard at "
                    << drop.soundStarted + onset << " s";
            }
        }
    }
}

// Guards the programme loudness the balance check relies on: a steady tone reads its defined
// level; silence and a tail far below the rest do not count; a quieter second half that is
// still heard does, so the whole reads below its loudest moment.
TEST(LoudnessMeter, IntegratedLoudnessWeighsWhatIsHeardOverTheWholeSound) {
    constexpr double kReferenceHz = 997.0;
    const std::size_t second = StereoBuffer::FramesOf(1.0);
    const auto tone = [second](StereoBuffer& b, std::size_t fromSecond, double amplitude) {
        for (std::size_t i = fromSecond * second; i < (fromSecond + 1) * second; ++i) {
            const double t = static_cast<double>(i) / StereoBuffer::kSampleRate;
            b.Set(i, amplitude * std::sin(2.0 * 3.141592653589793 * kReferenceHz * t), 0.0);
        }
    };
    StereoBuffer alone = StereoBuffer::OfSeconds(1.0);
    tone(alone, 0, 0.1);
    EXPECT_NEAR(LoudnessMeter::Integrated(alone), -23.01, 0.1);

    StereoBuffer inSilence = StereoBuffer::OfSeconds(3.0);
    tone(inSilence, 1, 0.1);
    StereoBuffer withQuietTail = inSilence;
    tone(withQuietTail, 2, 0.001); // 40 dB down
    EXPECT_NEAR(LoudnessMeter::Integrated(withQuietTail), LoudnessMeter::Integrated(inSilence),
                0.05);

    StereoBuffer fading = StereoBuffer::OfSeconds(2.0);
    tone(fading, 0, 0.1);
    tone(fading, 1, 0.05); // 6 dB down
    EXPECT_LT(LoudnessMeter::Integrated(fading), LoudnessMeter::MaxShortTerm(fading) - 1.5);
    EXPECT_GT(LoudnessMeter::Integrated(fading), LoudnessMeter::MaxShortTerm(fading) - 6.0);
}

} // namespace
} // namespace orvi::test
