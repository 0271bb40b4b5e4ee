#include "PlayerTestSupport.h"
#include "SoundPlayer.h"
#include "SoundServer.h"
#include "TestRun.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

// The player on a real sound server with a null sink: samples flow, effects run out, loops
// go on, the stream runs dry between sounds and is closed again after a silence. Skipped where
// no server can start.
// The effects last longer than the device's buffer, which takes the first samples at once.

namespace orvi {
namespace {

using test::TestBank;
using test::WaitUntil;

// Set once before any test runs.
bool& ServerRunning() {
    static bool running = false;
    return running;
}

class SoundDevice : public testing::Test {
protected:
    void SetUp() override {
        if (!ServerRunning()) {
            GTEST_SKIP() << "no PulseAudio server could be started";
        }
    }
};

TEST_F(SoundDevice, PlaysAnEffectThroughToItsEnd) {
    SoundPlayer player(TestBank(300));
    player.PlayEffect(Sound::Select, false);
    player.Flush();
    EXPECT_TRUE(player.HasOutput());
    EXPECT_EQ(player.CurrentSound(), Sound::Select);
    // The effect is current until the device has taken all of it.
    EXPECT_TRUE(WaitUntil([&player] { return !player.CurrentSound().has_value(); }));
}

// Between sounds the open stream runs dry rather than being fed silence, so the audio thread
// sleeps, and the next effect goes out with the first refill of its own.
TEST_F(SoundDevice, LeavesTheStreamDryBetweenSoundsAndWakesItForTheNext) {
    SoundPlayer player(TestBank(300));
    for (const Sound sound : {Sound::Select, Sound::Move}) {
        player.PlayEffect(sound, false);
        player.Flush();
        EXPECT_EQ(player.CurrentSound(), sound);
        EXPECT_TRUE(player.IsRefilling());
        ASSERT_TRUE(WaitUntil([&player] { return !player.CurrentSound().has_value(); }));
        EXPECT_FALSE(player.IsRefilling()) << "the last samples came with the last refill";
        EXPECT_TRUE(player.HasOutput()) << "the stream stays open for the next sound";
    }
    // A stop leaves only the fade to go out.
    player.PlayEffect(Sound::GameOverWon, true);
    player.StopSounds();
    EXPECT_TRUE(WaitUntil([&player] { return !player.IsRefilling(); }));
    EXPECT_TRUE(player.HasOutput());
}

TEST_F(SoundDevice, KeepsAShortLoopGoingForManyRounds) {
    SoundPlayer player(TestBank(300, 40));
    // An effect run out first shows that the stream flows.
    player.PlayEffect(Sound::Move, false);
    player.Flush();
    ASSERT_EQ(player.CurrentSound(), Sound::Move);
    ASSERT_TRUE(WaitUntil([&player] { return !player.CurrentSound().has_value(); }));
    player.PlayEffect(Sound::GameOverWon, true);
    // Some twenty-five rounds of the piece.
    QThread::msleep(1000);
    player.Flush();
    EXPECT_EQ(player.CurrentSound(), Sound::GameOverWon);
    EXPECT_TRUE(player.IsLooping());
    EXPECT_TRUE(player.HasOutput());
    EXPECT_TRUE(player.IsRefilling());
}

TEST_F(SoundDevice, AnEffectEndsALoopAndRunsOut) {
    SoundPlayer player(TestBank(300, 40));
    player.PlayEffect(Sound::GameOverLost, true);
    player.PlayEffect(Sound::Refuse, false);
    player.Flush();
    ASSERT_EQ(player.CurrentSound(), Sound::Refuse);
    EXPECT_TRUE(WaitUntil([&player] { return !player.CurrentSound().has_value(); }));
    EXPECT_FALSE(player.IsLooping());
}

TEST_F(SoundDevice, ClosesTheStreamAfterAStopAndOpensItForTheNextSound) {
    SoundPlayer player(TestBank(300));
    player.PlayEffect(Sound::GameOverWon, true);
    player.StopSounds();
    player.Flush();
    EXPECT_EQ(player.CurrentSound(), std::nullopt);
    EXPECT_TRUE(WaitUntil([&player] { return !player.HasOutput(); }));
    player.PlayEffect(Sound::Select, false);
    player.Flush();
    EXPECT_TRUE(player.HasOutput());
    ASSERT_EQ(player.CurrentSound(), Sound::Select);
    EXPECT_TRUE(WaitUntil([&player] { return !player.CurrentSound().has_value(); }));
}

} // namespace
} // namespace orvi

namespace {

using orvi::test::TestRun;

// The server must be known before the sound system first looks for one.
TestRun::Keep StartServer(int&, char**) {
    auto server = orvi::test::SoundServer::ForThisRun();
    orvi::ServerRunning() = server != nullptr && server->IsRunning();
    return server;
}

const TestRun kRun{StartServer, TestRun::Application<QCoreApplication>()};

} // namespace
