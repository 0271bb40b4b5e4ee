#include "ClipFeed.h"

#include "TestWaves.h"

#include <gtest/gtest.h>

namespace orvi {
namespace {

using test::MakeWave;
using test::PatternSamples;

constexpr qsizetype kFrame = 4; // stereo, 16 bits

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

TEST(ClipFeed, StartingAClipReplacesTheOneSoundingFromItsFirstFrame) {
    const QByteArray first = PatternSamples(20 * kFrame, 1);
    const QByteArray second = PatternSamples(6 * kFrame, 50);
    ClipFeed feed;
    feed.Start(ClipOf(first), true);
    ReadBytes(feed, 5 * kFrame);
    feed.Start(ClipOf(second), false);
    EXPECT_FALSE(feed.IsLooping());
    EXPECT_EQ(ReadBytes(feed, 8 * kFrame), second + Silence(2 * kFrame));
}

TEST(ClipFeed, RestartingTheSameClipBeginsAgain) {
    const QByteArray samples = PatternSamples(8 * kFrame, 9);
    const WaveClip clip = ClipOf(samples);
    ClipFeed feed;
    feed.Start(clip, false);
    ReadBytes(feed, 3 * kFrame);
    feed.Start(clip, false);
    EXPECT_EQ(ReadBytes(feed, 8 * kFrame), samples);
}

TEST(ClipFeed, ClearSilencesALoopAtOnce) {
    ClipFeed feed;
    feed.Start(ClipOf(PatternSamples(8 * kFrame, 4)), true);
    ReadBytes(feed, 3 * kFrame);
    feed.Clear();
    EXPECT_FALSE(feed.IsSounding());
    EXPECT_FALSE(feed.IsLooping());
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

} // namespace
} // namespace orvi
