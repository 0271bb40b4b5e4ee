/*
 * Checks the sounds embedded in the program itself, so it needs a build that carries the game's
 * resources. The bank is loaded from them afresh in each test and examined for completeness,
 * format, length and for pointing straight into the embedded data. The last test plays pairs of
 * sounds through a ClipFeed, cuts the first at many places and measures the jump between
 * neighbouring samples where the second takes over.
 */
#include "ClipFeed.h"
#include "SoundBank.h"

#include <QResource>
#include <QString>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace orvi {
namespace {

TEST(SoundBankResources, HoldsEverySoundOfTheGameInTheDeviceFormat) {
    const SoundBank bank = SoundBank::FromResources();
    EXPECT_EQ(bank.Size(), static_cast<int>(kAllSounds.size()));
    for (const Sound sound : kAllSounds) {
        const WaveClip* clip = bank.Find(sound);
        // Stops the test at the first missing sound, since the lines after it use the clip; the
        // number in the message tells which one.
        ASSERT_NE(clip, nullptr) << static_cast<int>(sound);
        EXPECT_EQ(clip->Format().sampleRate(), 44100) << static_cast<int>(sound);
        EXPECT_EQ(clip->Format().channelCount(), 2) << static_cast<int>(sound);
        EXPECT_EQ(clip->Format().sampleFormat(), QAudioFormat::Int16) << static_cast<int>(sound);
    }
}

TEST(SoundBankResources, PlaysTheSamplesInPlaceWithoutACopy) {
    const SoundBank bank = SoundBank::FromResources();
    for (const Sound sound : kAllSounds) {
        const QResource resource(QStringLiteral(":/res/SOUND/%1").arg(static_cast<int>(sound)));
        ASSERT_TRUE(resource.isValid());
        // A compressed resource has to be unpacked into other memory first, so its samples cannot
        // lie within the resource and the check does not apply.
        if (resource.compressionAlgorithm() != QResource::NoCompression) {
            continue;
        }
        const char* begin = reinterpret_cast<const char*>(resource.data());
        const QByteArrayView samples = bank.Find(sound)->Samples();
        // The samples must begin and end within the resource's own bytes; a copy would lie
        // elsewhere in memory.
        EXPECT_GE(samples.data(), begin) << static_cast<int>(sound);
        EXPECT_LE(samples.data() + samples.size(), begin + resource.size())
            << static_cast<int>(sound);
    }
}

TEST(SoundBankResources, GivesTheGameOverPiecesTheirFullLength) {
    const SoundBank bank = SoundBank::FromResources();
    // Both pieces last well over twenty seconds; a cut-off file would loop early.
    constexpr qint64 kMinimumMicroseconds = 20'000'000;
    for (const Sound sound : {Sound::GameOverLost, Sound::GameOverWon}) {
        const WaveClip* clip = bank.Find(sound);
        ASSERT_NE(clip, nullptr);
        // At 44100 frames of 4 bytes a second, twenty seconds take 3,528,000 bytes, so sizes of
        // this order fit well into the 32-bit argument.
        EXPECT_GT(clip->Format().durationForBytes(static_cast<qint32>(clip->Samples().size())),
                  kMinimumMicroseconds);
    }
}

// One channel of 16-bit stereo samples.
std::vector<int> ChannelOf(QByteArrayView bytes, int channel) {
    std::vector<int> out;
    // Left and right take turns, two bytes each, so channel 1 of an 8-byte block is read at
    // offsets 2 and 6. The bound skips a sample cut off at the end.
    for (qsizetype i = 2 * channel; i + 2 <= bytes.size(); i += 4) {
        qint16 sample = 0;
        std::memcpy(&sample, bytes.data() + i, 2);
        out.push_back(sample);
    }
    return out;
}

// Largest jump between neighbouring samples: 0, 5, -3 gives 8. Working in int matters because two
// 16-bit samples can lie up to 65535 apart. Fewer than two samples give 0.
int LargestStep(const std::vector<int>& samples) {
    int largest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    }
    return largest;
}

// The changes a player hears most: a move after a selection, the drop or the chimes after a
// move, a new game over the game-over music. Wherever the first sound stands when the next
// starts, the feed joins them with no step larger than either sound makes by itself; a cut
// mid-wave used to jump by several times that.
TEST(SoundBankResources, ASoundFollowingAnotherJoinsItWithoutAStep) {
    const SoundBank bank = SoundBank::FromResources();
    constexpr qsizetype kFrameBytes = 4;
    // Whole-number division makes this 573 frames, about 13 ms. Up to the limit of 110250 frames,
    // or 2.5 seconds, that gives 192 cuts for each pair, which meet the first sound at many
    // different points of its waves.
    constexpr qsizetype kCutStepFrames = 44100 * 13 / 1000;
    constexpr qsizetype kLastCutFrames = 44100 * 5 / 2;
    const std::vector<std::pair<Sound, Sound>> changes = {{Sound::Select, Sound::Move},
                                                          {Sound::Move, Sound::GemsDrop},
                                                          {Sound::Move, Sound::LinesVanish},
                                                          {Sound::GameOverWon, Sound::NewGame}};
    for (const auto& [before, after] : changes) {
        const WaveClip& outgoing = *bank.Find(before);
        const WaveClip& incoming = *bank.Find(after);
        // The yardstick is the steepest step found anywhere in either sound, on either channel, so
        // the limit fits each pair without a fixed number.
        int own = 0;
        for (int channel = 0; channel < 2; ++channel) {
            own = std::max({own, LargestStep(ChannelOf(outgoing.Samples(), channel)),
                            LargestStep(ChannelOf(incoming.Samples(), channel))});
        }
        int largest = 0;
        for (qsizetype cut = kCutStepFrames; cut < kLastCutFrames; cut += kCutStepFrames) {
            // A new feed for each cut keeps the change made in the previous round out of this one.
            ClipFeed feed;
            feed.Start(outgoing, false);
            QByteArray heard(cut * kFrameBytes, Qt::Uninitialized);
            feed.Read(heard.data(), heard.size());
            // Only the last frame before the change is kept. It has to stay, because the step from
            // it to the first frame after the change is the very join being tested.
            heard = heard.last(kFrameBytes);
            feed.Start(incoming, false);
            // Twice the feed's FadeFrames are read, so the measurement runs on past that stretch
            // and would also catch a jump at its end.
            QByteArray next(ClipFeed::FadeFrames(incoming.Format()) * 2 * kFrameBytes,
                            Qt::Uninitialized);
            feed.Read(next.data(), next.size());
            heard += next;
            for (int channel = 0; channel < 2; ++channel) {
                largest = std::max(largest, LargestStep(ChannelOf(heard, channel)));
            }
        }
        EXPECT_LE(largest, own) << static_cast<int>(before) << " then " << static_cast<int>(after);
    }
}

} // namespace
} // namespace orvi
