#include "ClipFeed.h"

#include "TestWaves.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace orvi {
namespace {

using test::MakeWave;
using test::PatternSamples;

constexpr qsizetype kFrame = 4; // stereo, 16 bits
constexpr qsizetype kSampleRate = 44100;
constexpr qsizetype kFade = kSampleRate * ClipFeed::kFadeMicroseconds / 1'000'000;

WaveClip ClipOf(const QByteArray& samples, const test::WaveSpec& spec = {}) {
    return *WaveClip::Parse(MakeWave(samples, spec));
}

QByteArray ReadBytes(ClipFeed& feed, qint64 size) {
    QByteArray out(size, '\x55');
    out.resize(feed.Read(out.data(), size));
    return out;
}

QByteArray Silence(qsizetype size, char value = 0) {
    return QByteArray(size, value);
}

TEST(ClipFeed, GivesSilenceBeforeAnyClip) {
    ClipFeed feed;
    EXPECT_FALSE(feed.IsSounding());
    EXPECT_FALSE(feed.HasSamples());
    EXPECT_EQ(ReadBytes(feed, 64), Silence(64));
}

TEST(ClipFeed, PlaysAClipOnceAndThenSilence) {
    const QByteArray samples = PatternSamples(40 * kFrame, 2);
    ClipFeed feed;
    feed.Start(ClipOf(samples), false);
    EXPECT_TRUE(feed.IsSounding());
    EXPECT_FALSE(feed.IsLooping());
    EXPECT_EQ(ReadBytes(feed, 24 * kFrame), samples.first(24 * kFrame));
    EXPECT_TRUE(feed.IsSounding());
    // The read that runs past the end is topped up with silence and ends the clip.
    EXPECT_EQ(ReadBytes(feed, 24 * kFrame), samples.sliced(24 * kFrame) + Silence(8 * kFrame));
    EXPECT_FALSE(feed.IsSounding());
    EXPECT_FALSE(feed.HasSamples()) << "a clip that ran out leaves nothing to fade";
    EXPECT_EQ(ReadBytes(feed, 8 * kFrame), Silence(8 * kFrame));
}

TEST(ClipFeed, EndsAClipOnTheReadThatTakesItsLastFrame) {
    const QByteArray samples = PatternSamples(10 * kFrame, 2);
    ClipFeed feed;
    feed.Start(ClipOf(samples), false);
    EXPECT_EQ(ReadBytes(feed, 10 * kFrame), samples);
    EXPECT_FALSE(feed.IsSounding());
}

TEST(ClipFeed, LoopsWithoutAGapEvenWithinOneRead) {
    const QByteArray samples = PatternSamples(10 * kFrame, 7);
    ClipFeed feed;
    feed.Start(ClipOf(samples), true);
    EXPECT_TRUE(feed.IsLooping());
    // Seven frames, then the last three and the first four, then several whole rounds.
    EXPECT_EQ(ReadBytes(feed, 7 * kFrame), samples.first(7 * kFrame));
    EXPECT_EQ(ReadBytes(feed, 7 * kFrame), samples.sliced(7 * kFrame) + samples.first(4 * kFrame));
    EXPECT_EQ(ReadBytes(feed, 26 * kFrame), samples.sliced(4 * kFrame) + samples + samples);
    EXPECT_TRUE(feed.IsSounding());
}

// The replaced clip fades out under the new one for a few milliseconds; from then on the new
// clip is heard alone, frame for frame from its first.
TEST(ClipFeed, StartingAClipReplacesTheOneSoundingFromItsFirstFrame) {
    const QByteArray first = PatternSamples((kFade + 20) * kFrame, 1);
    const QByteArray second = PatternSamples((kFade + 6) * kFrame, 50);
    ClipFeed feed;
    feed.Start(ClipOf(first), true);
    ReadBytes(feed, 5 * kFrame);
    feed.Start(ClipOf(second), false);
    EXPECT_FALSE(feed.IsLooping());
    const QByteArray out = ReadBytes(feed, (kFade + 8) * kFrame);
    EXPECT_NE(out.first(kFade * kFrame), second.first(kFade * kFrame)) << "the first fades out";
    EXPECT_EQ(out.sliced(kFade * kFrame), second.sliced(kFade * kFrame) + Silence(2 * kFrame));
}

TEST(ClipFeed, RestartingTheSameClipBeginsAgain) {
    const QByteArray samples = PatternSamples((kFade + 8) * kFrame, 9);
    const WaveClip clip = ClipOf(samples);
    ClipFeed feed;
    feed.Start(clip, false);
    ReadBytes(feed, 3 * kFrame);
    feed.Start(clip, false);
    EXPECT_EQ(ReadBytes(feed, (kFade + 8) * kFrame).sliced(kFade * kFrame),
              samples.sliced(kFade * kFrame));
}

// The state changes at once; the sound is gone once its short fade has run.
TEST(ClipFeed, ClearSilencesALoopAtOnce) {
    ClipFeed feed;
    feed.Start(ClipOf(PatternSamples(8 * kFrame, 4)), true);
    ReadBytes(feed, 3 * kFrame);
    feed.Clear();
    EXPECT_FALSE(feed.IsSounding());
    EXPECT_FALSE(feed.IsLooping());
    // What is left to be heard is the fade; once read, only silence follows.
    EXPECT_TRUE(feed.HasSamples());
    EXPECT_NE(ReadBytes(feed, (kFade - 1) * kFrame), Silence((kFade - 1) * kFrame));
    EXPECT_TRUE(feed.HasSamples());
    ReadBytes(feed, kFrame);
    EXPECT_FALSE(feed.HasSamples());
    EXPECT_EQ(ReadBytes(feed, 8 * kFrame), Silence(8 * kFrame));
}

TEST(ClipFeed, ReadsWholeFramesOnly) {
    const QByteArray samples = PatternSamples(8 * kFrame, 4);
    ClipFeed feed;
    feed.Start(ClipOf(samples), true);
    EXPECT_EQ(ReadBytes(feed, 2 * kFrame + 3), samples.first(2 * kFrame));
    EXPECT_EQ(ReadBytes(feed, 3), QByteArray());
    EXPECT_EQ(ReadBytes(feed, kFrame), samples.sliced(2 * kFrame, kFrame));
}

TEST(ClipFeed, FillsUnsignedEightBitSilenceAtMidScale) {
    test::WaveSpec spec;
    spec.channels = 1;
    spec.bits = 8;
    const QByteArray samples = PatternSamples(5, 3);
    ClipFeed feed;
    feed.Start(ClipOf(samples, spec), false);
    EXPECT_EQ(ReadBytes(feed, 8), samples + Silence(3, '\x80'));
}

// What happens to a sounding tone in the middle of its wave.
enum class Cut { Replace, Stop, ReplaceTwice };

struct StepCase {
    const char* name;
    int channels;
    int bits;
    Cut cut;
};

// A sine clip of the given frequency and a quarter of full scale, starting at its zero.
WaveClip ToneOf(const StepCase& c, double hz, qsizetype frames) {
    const int full = c.bits == 8 ? 128 : 32768;
    QByteArray samples;
    for (qsizetype f = 0; f < frames; ++f) {
        const auto v = static_cast<int>(std::lround(
            0.25 * full *
            std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(f) / kSampleRate)));
        for (int ch = 0; ch < c.channels; ++ch) {
            if (c.bits == 8) {
                samples.append(static_cast<char>(v + 128));
            } else {
                const auto s16 = static_cast<qint16>(v);
                samples.append(reinterpret_cast<const char*>(&s16), 2);
            }
        }
    }
    test::WaveSpec spec;
    spec.channels = c.channels;
    spec.bits = c.bits;
    return ClipOf(samples, spec);
}

// Sample values around silence, one list per channel.
std::vector<std::vector<int>> Channels(const QByteArray& bytes, const StepCase& c) {
    std::vector<std::vector<int>> out(static_cast<std::size_t>(c.channels));
    const int sampleBytes = c.bits / 8;
    for (qsizetype i = 0; i + sampleBytes <= bytes.size(); i += sampleBytes) {
        int v = 0;
        if (c.bits == 8) {
            v = static_cast<unsigned char>(bytes[i]) - 128;
        } else {
            qint16 s16 = 0;
            std::memcpy(&s16, bytes.constData() + i, 2);
            v = s16;
        }
        out[static_cast<std::size_t>((i / sampleBytes) % c.channels)].push_back(v);
    }
    return out;
}

class ClipFeedCut : public testing::TestWithParam<StepCase> {};

// Replacing or stopping a sound used to cut its wave off where it stood: a step as high as the
// wave, a click on every select-then-move. The outgoing sound now fades, so across the change
// no step is larger than 1/64 of full scale, where a cut jumped by a quarter of it.
TEST_P(ClipFeedCut, LeavesNoStepInTheWave) {
    const StepCase c = GetParam();
    const int full = c.bits == 8 ? 128 : 32768;
    const int bound = full / 64 + 1; // and one for the rounding of 8-bit samples
    const int frameBytes = c.channels * c.bits / 8;
    const WaveClip playing = ToneOf(c, 100.0, kSampleRate); // loops, as the music does
    const WaveClip next = ToneOf(c, 50.0, kSampleRate / 2); // an effect rising from silence
    int largest = 0;
    // Cuts all over one period of the playing tone, at its peaks and its steepest points.
    for (qsizetype cutAt = 1; cutAt < kSampleRate / 100; cutAt += 17) {
        ClipFeed feed;
        feed.Start(playing, true);
        QByteArray out = ReadBytes(feed, cutAt * frameBytes);
        if (c.cut == Cut::Stop) {
            feed.Clear();
        } else {
            feed.Start(next, false);
        }
        if (c.cut == Cut::ReplaceTwice) {
            out += ReadBytes(feed, kFade / 3 * frameBytes);
            feed.Start(next, false);
        }
        out += ReadBytes(feed, 2 * kFade * frameBytes);
        for (const std::vector<int>& channel : Channels(out, c)) {
            for (std::size_t i = 1; i < channel.size(); ++i) {
                largest = std::max(largest, std::abs(channel[i] - channel[i - 1]));
            }
        }
    }
    EXPECT_LE(largest, bound) << "largest step " << largest << " of full scale " << full;
}

INSTANTIATE_TEST_SUITE_P(
    Tones, ClipFeedCut,
    testing::Values(StepCase{"Replaced", 2, 16, Cut::Replace},
                    StepCase{"Stopped", 2, 16, Cut::Stop},
                    StepCase{"ReplacedTwiceWithinAFade", 2, 16, Cut::ReplaceTwice},
                    StepCase{"EightBitMonoReplaced", 1, 8, Cut::Replace},
                    StepCase{"EightBitMonoStopped", 1, 8, Cut::Stop}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

} // namespace
} // namespace orvi
