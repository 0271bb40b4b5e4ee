/*
 * Checks a sound bank filled with generated waves: which sounds can be found, which bytes are
 * turned away, and what a second add under the same number does.
 */
#include "SoundBank.h"

#include "TestWaves.h"

#include <gtest/gtest.h>

namespace orvi {
namespace {

TEST(SoundBank, FindsWhatWasAddedUnderItsNumberOnly) {
    SoundBank bank;
    const QByteArray select = test::StereoWave(10, 1);
    EXPECT_TRUE(bank.Add(Sound::Select, select));
    ASSERT_NE(bank.Find(Sound::Select), nullptr);
    // The samples start 44 bytes in: 12 for RIFF, size and WAVE, 24 for the plain format chunk, 8
    // for the head of the data chunk.
    EXPECT_EQ(bank.Find(Sound::Select)->Samples(), QByteArrayView(select).sliced(44));
    EXPECT_EQ(bank.Find(Sound::Refuse), nullptr);
    EXPECT_EQ(bank.Size(), 1);
}

TEST(SoundBank, LeavesOutBytesThatAreNotAPlayableFile) {
    SoundBank bank;
    EXPECT_FALSE(bank.Add(Sound::Joker, QByteArray("not a sound")));
    EXPECT_EQ(bank.Find(Sound::Joker), nullptr);
    EXPECT_EQ(bank.Size(), 0);
}

TEST(SoundBank, AddingASoundAgainReplacesIt) {
    SoundBank bank;
    bank.Add(Sound::Move, test::StereoWave(10, 1));
    // Differs from the first wave in length and seed, so samples kept from that one could not
    // compare equal.
    const QByteArray replacement = test::StereoWave(20, 9);
    bank.Add(Sound::Move, replacement);
    EXPECT_EQ(bank.Size(), 1);
    EXPECT_EQ(bank.Find(Sound::Move)->Samples(), QByteArrayView(replacement).sliced(44));
}

TEST(SoundBank, IsEmptyWhenTheProgramHoldsNoSounds) {
    // This test program embeds no resources.
    EXPECT_EQ(SoundBank::FromResources().Size(), 0);
}

} // namespace
} // namespace orvi
