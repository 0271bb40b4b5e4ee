#include "SoundBank.h"

#include <QResource>
#include <QString>
#include <gtest/gtest.h>

namespace orvi {
namespace {

TEST(SoundBankResources, HoldsEverySoundOfTheGameInTheDeviceFormat) {
    const SoundBank bank = SoundBank::FromResources();
    EXPECT_EQ(bank.Size(), static_cast<int>(kAllSounds.size()));
    for (const Sound sound : kAllSounds) {
        const WaveClip* clip = bank.Find(sound);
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
        if (resource.compressionAlgorithm() != QResource::NoCompression) {
            continue;
        }
        const char* begin = reinterpret_cast<const char*>(resource.data());
        const QByteArrayView samples = bank.Find(sound)->Samples();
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
        EXPECT_GT(clip->Format().durationForBytes(static_cast<qint32>(clip->Samples().size())),
                  kMinimumMicroseconds);
    }
}

} // namespace
} // namespace orvi
