/*
 * Checks what a SoundPlayer reports after its calls, on a machine where no sound can go out. The
 * calls are handled later on the player's audio thread, so a test makes its calls, flushes, and
 * only then reads the current sound and the loop state. Where the order in the queue matters, an
 * AudioThreadHold parks that thread until the calls are lined up, and has to be released before
 * the flush. Two tests at the end check RecordingSoundOutput, whose call type the sequence tests
 * replay.
 */
#include "SoundPlayer.h"

#include "PlayerTestSupport.h"
#include "RecordingSoundOutput.h"

#include <QtGlobal>
#include <atomic>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// These tests run with no sound server to talk to, as on the build machines: the player must
// go through its states all the same, and quietly.

namespace orvi {
namespace {

using test::RecordingSoundOutput;

using Call = RecordingSoundOutput::Call;
using test::Apply;
using test::AudioThreadHold;
using test::TestBank;

Call Play(Sound sound, bool loop = false) {
    return RecordingSoundOutput::Play(sound, loop);
}
Call Stop() {
    return RecordingSoundOutput::Stop();
}

// One row of the table: the calls to replay on a new player, and the state it must report
// afterwards. An empty `current` means silence, which is also what a start of a missing sound
// leaves.
struct SequenceCase {
    std::string name;
    std::vector<Call> calls;
    std::optional<Sound> current;
    bool looping;
};

class PlayerSequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(PlayerSequence, EndsWithTheSoundOfTheLastCall) {
    const SequenceCase& c = GetParam();
    SoundPlayer player(TestBank());
    for (const Call& call : c.calls) {
        Apply(player, call);
    }
    // The calls above may still be queued; the state is settled only once the audio thread has
    // handled them.
    player.Flush();
    EXPECT_EQ(player.CurrentSound(), c.current);
    EXPECT_EQ(player.IsLooping(), c.looping);
}

// The name of a case becomes part of the test's name, so each must be unique and hold only
// letters, digits and underscores. The Joker case relies on TestBank leaving that sound out.
INSTANTIATE_TEST_SUITE_P(
    Calls, PlayerSequence,
    testing::Values(
        SequenceCase{"NothingAtFirst", {}, std::nullopt, false},
        SequenceCase{"AnEffectPlaysOnce", {Play(Sound::Select)}, Sound::Select, false},
        SequenceCase{"APieceLoops", {Play(Sound::GameOverWon, true)}, Sound::GameOverWon, true},
        SequenceCase{"AStartReplacesTheSoundPlaying",
                     {Play(Sound::Select), Play(Sound::Move)},
                     Sound::Move,
                     false},
        SequenceCase{"AnEffectEndsTheLoopingPiece",
                     {Play(Sound::GameOverLost, true), Play(Sound::Refuse)},
                     Sound::Refuse,
                     false},
        SequenceCase{"AnotherPieceReplacesAPiece",
                     {Play(Sound::GameOverLost, true), Play(Sound::GameOverWon, true)},
                     Sound::GameOverWon,
                     true},
        SequenceCase{"StopClearsAnEffect", {Play(Sound::Move), Stop()}, std::nullopt, false},
        SequenceCase{
            "StopClearsALoop", {Play(Sound::GameOverWon, true), Stop()}, std::nullopt, false},
        SequenceCase{"StopWithNothingPlaying", {Stop(), Stop()}, std::nullopt, false},
        SequenceCase{"AStartAfterAStopPlays",
                     {Play(Sound::GameOverWon, true), Stop(), Play(Sound::Select)},
                     Sound::Select,
                     false},
        SequenceCase{"AMissingSoundStopsTheOnePlaying",
                     {Play(Sound::GameOverWon, true), Play(Sound::Joker)},
                     std::nullopt,
                     false},
        SequenceCase{"TheSameSoundAgainStaysCurrent",
                     {Play(Sound::Select), Play(Sound::Select)},
                     Sound::Select,
                     false}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

TEST(SoundPlayer, OpensNoOutputWithoutADevice) {
    SoundPlayer player(TestBank());
    player.PlayEffect(Sound::GameOverWon, true);
    player.Flush();
    EXPECT_FALSE(player.HasOutput());
    EXPECT_FALSE(player.IsRefilling()) << "nothing wakes the audio thread without a stream";
    // With no stream to take the samples the piece stays current, so the player's state doesn't
    // depend on a device.
    EXPECT_EQ(player.CurrentSound(), Sound::GameOverWon);
}

TEST(SoundPlayer, CallsReturnWhileTheAudioThreadIsBusy) {
    SoundPlayer player(TestBank());
    // Declared after the player, so it is destroyed first: should the test end early, the audio
    // thread is let go before the player shuts down.
    AudioThreadHold hold(player);
    // Were any call to wait for the audio thread, this loop would never end.
    constexpr int kCalls = 2000;
    // Even rounds start an effect once and odd rounds a looping piece, each followed by a stop,
    // which makes 4000 calls in the queue.
    for (int i = 0; i < kCalls; ++i) {
        player.PlayEffect(i % 2 == 0 ? Sound::Select : Sound::GameOverLost, i % 2 != 0);
        player.StopSounds();
    }
    // Move is not used in the loop, so finding it current at the end can only be the work of this
    // last call.
    player.PlayEffect(Sound::Move, false);
    // Nothing has been handled yet.
    EXPECT_EQ(player.CurrentSound(), std::nullopt);
    // The release must come before the flush, which would otherwise wait for a thread that is
    // itself waiting for the release.
    hold.Release();
    player.Flush();
    EXPECT_EQ(player.CurrentSound(), Sound::Move);
}

// Which thread makes the first of the two calls; the expected result is the same either way.
struct OrderCase {
    std::string name;
    bool otherThreadFirst;
};

class PlayerCallOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(PlayerCallOrder, TheLaterCallTakesEffectLastWhateverItsThread) {
    SoundPlayer player(TestBank());
    // Holding the audio thread makes both calls wait in line, so only their order decides.
    AudioThreadHold hold(player);
    const auto fromOtherThread = [&player](Sound sound) {
        // Joining at once means the call has been made before the next one starts, so the order of
        // the two is fixed although their threads differ.
        std::thread([&player, sound] { player.PlayEffect(sound, false); }).join();
    };
    // Both branches start Select first and Move second. Only the threads are swapped, so one
    // expectation serves both.
    if (GetParam().otherThreadFirst) {
        fromOtherThread(Sound::Select);
        player.PlayEffect(Sound::Move, false);
    } else {
        player.PlayEffect(Sound::Select, false);
        fromOtherThread(Sound::Move);
    }
    hold.Release();
    player.Flush();
    EXPECT_EQ(player.CurrentSound(), Sound::Move);
}

// The same check with a looping piece and a stop: were the stop to overtake the start, the piece
// would be left playing.
TEST_P(PlayerCallOrder, AStopAfterAStartFromTheOtherThreadSilences) {
    SoundPlayer player(TestBank());
    AudioThreadHold hold(player);
    if (GetParam().otherThreadFirst) {
        std::thread([&player] { player.PlayEffect(Sound::GameOverWon, true); }).join();
        player.StopSounds();
    } else {
        player.PlayEffect(Sound::GameOverWon, true);
        std::thread([&player] { player.StopSounds(); }).join();
    }
    hold.Release();
    player.Flush();
    EXPECT_EQ(player.CurrentSound(), std::nullopt);
    EXPECT_FALSE(player.IsLooping());
}

INSTANTIATE_TEST_SUITE_P(Threads, PlayerCallOrder,
                         testing::Values(OrderCase{"OtherThreadFirst", true},
                                         OrderCase{"ThisThreadFirst", false}),
                         [](const testing::TestParamInfo<OrderCase>& info) {
                             return info.param.name;
                         });

// Four threads make 500 rounds each, 2000 calls in an order that differs from run to run. Only the
// state after one more call, made when they are all done, can be foretold.
TEST(SoundPlayer, SurvivesRapidCallsFromSeveralThreads) {
    SoundPlayer player(TestBank());
    constexpr int kThreads = 4;
    constexpr int kCallsPerThread = 500;
    std::vector<std::thread> callers;
    for (int t = 0; t < kThreads; ++t) {
        callers.emplace_back([&player, t] {
            for (int i = 0; i < kCallsPerThread; ++i) {
                // Adding `t` shifts the threads against each other: in round 0 thread 0 starts
                // Select while thread 3 stops the sounds.
                switch ((i + t) % 4) {
                case 0:
                    player.PlayEffect(Sound::Select, false);
                    break;
                case 1:
                    player.PlayEffect(Sound::GameOverWon, true);
                    break;
                case 2:
                    player.PlayEffect(Sound::Joker, false);
                    break;
                default:
                    player.StopSounds();
                    break;
                }
                // Reading the state meanwhile is allowed from any thread.
                (void)player.CurrentSound();
            }
        });
    }
    // All callers must be done before the last call, or one of theirs could be queued after it and
    // decide the result.
    for (std::thread& caller : callers) {
        caller.join();
    }
    // No caller starts GameOverLost, so it can't be left over from their calls.
    player.PlayEffect(Sound::GameOverLost, true);
    player.Flush();
    EXPECT_EQ(player.CurrentSound(), Sound::GameOverLost);
    EXPECT_TRUE(player.IsLooping());
}

TEST(SoundPlayer, ShutsDownWithCallsStillQueued) {
    auto player = std::make_unique<SoundPlayer>(TestBank());
    {
        // The inner block ends the hold before the player is destroyed. The audio thread is let go
        // with up to a hundred starts still to handle, and the shutdown has to cope with whatever
        // is left of them.
        AudioThreadHold hold(*player);
        for (int i = 0; i < 100; ++i) {
            player->PlayEffect(Sound::GameOverWon, true);
        }
    }
    // Must return, with the loop requested and nothing waited for.
    player.reset();
    // There is no state left to look at; the test passes by getting here.
    SUCCEED();
}

TEST(SoundPlayer, PlaysNothingWhenTheProgramHoldsNoSounds) {
    // This test program embeds no resources, so the game's own player finds none.
    SoundPlayer player;
    for (const Sound sound : kAllSounds) {
        player.PlayEffect(sound, false);
    }
    player.Flush();
    EXPECT_EQ(player.CurrentSound(), std::nullopt);
}

// Message handlers are plain functions, so the count they keep has to outlive them.
std::atomic<int>& MessageCount() {
    // Atomic, since a message may come from the audio thread as well as from the test's own.
    static std::atomic<int> count{0};
    return count;
}

void CountMessage(QtMsgType, const QMessageLogContext&, const QString&) {
    ++MessageCount();
}

TEST(SoundPlayer, ManySoundsWithoutADeviceWarnNothing) {
    // The sound system may say once per run that it found no server; a first player gets that
    // said before the count starts.
    {
        SoundPlayer first(TestBank());
        first.PlayEffect(Sound::Select, false);
        // Makes sure the first start has been handled, and any message about it given, before the
        // count is set to zero.
        first.Flush();
    }
    MessageCount() = 0;
    const QtMessageHandler previous = qInstallMessageHandler(CountMessage);
    {
        // The player lives in a block of its own so that it is gone before the old handler
        // returns; messages from its shutdown are counted too.
        SoundPlayer player(TestBank());
        for (int i = 0; i < 50; ++i) {
            player.PlayEffect(i % 2 == 0 ? Sound::Select : Sound::GameOverWon, i % 2 != 0);
            // Flushing after each start has the player handle all fifty one by one, with no stop
            // already waiting behind them.
            player.Flush();
            player.StopSounds();
        }
        player.Flush();
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(MessageCount().load(), 0);
}

TEST(RecordingSoundOutput, RemembersEveryCallInOrder) {
    RecordingSoundOutput output;
    // The calls go through the base class, as they do from code that knows only a SoundOutput.
    SoundOutput& asOutput = output;
    asOutput.PlayEffect(Sound::Select, false);
    asOutput.StopSounds();
    asOutput.PlayEffect(Sound::GameOverWon, true);
    EXPECT_EQ(output.Calls(),
              (std::vector<Call>{Play(Sound::Select), Stop(), Play(Sound::GameOverWon, true)}));
    // The list of played sounds leaves out the stop, so it has two entries where the calls have
    // three.
    EXPECT_EQ(output.PlayedSounds(), (std::vector<Sound>{Sound::Select, Sound::GameOverWon}));
    output.Clear();
    EXPECT_TRUE(output.Calls().empty());
}

TEST(RecordingSoundOutput, TakesCallsFromSeveralThreads) {
    RecordingSoundOutput output;
    constexpr int kThreads = 4;
    constexpr int kCalls = 1000;
    std::vector<std::thread> callers;
    for (int t = 0; t < kThreads; ++t) {
        callers.emplace_back([&output] {
            for (int i = 0; i < kCalls; ++i) {
                output.PlayEffect(Sound::Move, false);
            }
        });
    }
    for (std::thread& caller : callers) {
        caller.join();
    }
    // Four threads with 1000 calls each must leave exactly 4000 entries; a smaller number would
    // mean that calls made at the same time were lost.
    EXPECT_EQ(output.Calls().size(), static_cast<size_t>(kThreads * kCalls));
}

} // namespace
} // namespace orvi
