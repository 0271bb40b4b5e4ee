// The player as a listener hears it: the player, and the game view through it, play to a private
// sound server, and what the server's sink sends out is recorded from its monitor; a speaker
// would sound it once the sink had rendered what it holds ahead. A long sound must come out
// without a gap, and the clack of the marbles landing with the frame that shows them landed, in
// the far, the middle and the near row, in a small window and a large one. Skipped where no
// server can start.
#include "CChildView.h"
#include "GameSettings.h"
#include "LandingStrike.h"
#include "MonitorRecorder.h"
#include "PlayerTestSupport.h"
#include "ScriptedRandom.h"
#include "SoundBank.h"
#include "SoundPlayer.h"
#include "SoundServer.h"
#include "SpriteCache.h"
#include "TestRun.h"
#include "TestWaves.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

namespace orvi {
namespace {

using namespace std::chrono_literals;
using test::MonitorRecorder;
using Clock = MonitorRecorder::Clock;

// How early or late the clack may be heard against the frame that shows the landing.
constexpr auto kHeardFromShown = std::chrono::duration<double>(test::kStrikeFromLanding);
// How long the clack and whatever the stream still held are given to come out of the sink.
constexpr auto kRingOut = 700ms;
// Long enough for the board to slide in and any drop to land on a slow machine.
constexpr int kPatienceMilliseconds = 20'000;
constexpr int kBoardSize = 9;

// Set once before any test runs.
test::SoundServer*& Server() {
    static test::SoundServer* server = nullptr;
    return server;
}

// The game's own sounds, with every one but the drop replaced by silence of the same length:
// the stream is open and busy as in the game, and the clack is the only thing heard.
SoundBank OnlyTheDropHeard() {
    SoundBank bank = SoundBank::FromResources();
    for (const Sound sound : kAllSounds) {
        const WaveClip* clip = bank.Find(sound);
        if (sound == Sound::GemsDrop || clip == nullptr) {
            continue;
        }
        const QAudioFormat& format = clip->Format();
        const char silence = format.sampleFormat() == QAudioFormat::UInt8 ? '\x80' : '\0';
        test::WaveSpec layout;
        layout.channels = format.channelCount();
        layout.sampleRate = format.sampleRate();
        layout.bits = format.bytesPerSample() * 8;
        bank.Add(sound, test::MakeWave(QByteArray(clip->Samples().size(), silence), layout));
    }
    return bank;
}

struct DropCase {
    const char* name;
    int row;
    int width;
    int height;
};

void PrintTo(const DropCase& c, std::ostream* out) {
    *out << "row " << c.row << " of " << c.width << " x " << c.height;
}

// What one drop showed and sounded like, on the steady clock.
struct HeardDrop {
    Clock::time_point fallStarted;
    Clock::time_point landedShown;
    // When the sink sent the clack out, and how far ahead of a speaker it renders.
    std::optional<Clock::time_point> clackSent;
    std::optional<std::chrono::microseconds> sinkAhead;
};

bool ServerRunning() {
    return Server() != nullptr && Server()->IsRunning();
}

// Runs the event loop until `done` holds; a timer keeps the wait from sleeping for good once
// the game has nothing more to tick.
bool RunUntil(const std::function<bool()>& done) {
    QTimer guard;
    guard.start(50);
    const QDeadlineTimer deadline(kPatienceMilliseconds);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void RunFor(Clock::duration time) {
    const Clock::time_point until = Clock::now() + time;
    RunUntil([until] { return Clock::now() >= until; });
}

// A recording of the sink from now on, once the monitor sends.
std::unique_ptr<MonitorRecorder> StartRecording() {
    auto recorder = std::make_unique<MonitorRecorder>(Server()->Monitor());
    EXPECT_TRUE(recorder->IsRecording()) << "parec could not be started";
    EXPECT_TRUE(RunUntil([&recorder] { return recorder->Frames() > 0; }))
        << "the monitor sent nothing";
    return recorder;
}

// How many times a timed case is tried: a machine busy with other work may hold the player's
// thread back now and then, while a fault of the player shows every time.
constexpr int kTries = 3;

// Guards the stream's buffer against running dry while a sound plays: a looped piece, topped up
// at the player's own pace, comes out of the sink without a silent millisecond, across its seams
// too.
TEST(StreamAtTheSpeaker, ALoopedPieceComesOutWithoutAGap) {
    if (!ServerRunning()) {
        GTEST_SKIP() << "no PulseAudio server could be started";
    }
    constexpr auto kPlaying = 1500ms;
    // The start and the stop are left out: the sink takes a moment to sound the first samples
    // and the last fade out.
    constexpr auto kMargin = 150ms;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        const std::unique_ptr<MonitorRecorder> recorder = StartRecording();
        SoundPlayer player(test::TestBank(300, 200));
        const Clock::time_point started = Clock::now();
        player.PlayEffect(Sound::GameOverWon, true);
        RunFor(kPlaying);
        player.StopSounds();
        player.Flush();
        const Clock::time_point stopped = Clock::now();
        RunFor(kMargin * 2);
        std::vector<double> energies =
            recorder->MillisecondEnergies(started + kMargin, stopped - kMargin);
        ASSERT_GT(energies.size(), 1000u);
        std::sort(energies.begin(), energies.end());
        const double median = energies[energies.size() / 2];
        ASSERT_GT(median, 0.0) << "the piece never reached the sink";
        const double quietest = energies.front() / median;
        std::printf("looped piece: the quietest millisecond at %.2f of the median\n", quietest);
        if (quietest >= 0.1) {
            return;
        }
    }
    ADD_FAILURE() << "a millisecond near silence inside the piece in each of " << kTries
                  << " plays: the stream ran dry";
}

class DropAtTheSpeaker : public testing::TestWithParam<DropCase> {
protected:
    void SetUp() override {
        if (!ServerRunning()) {
            GTEST_SKIP() << "no PulseAudio server could be started";
        }
        ASSERT_TRUE(home_.isValid());
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/.config").toUtf8());
        ASSERT_TRUE(WriteGameParameters(GameParameters{.boardSize = kBoardSize, .addCount = 1}));
    }

    // The first drop of a new game of one marble a turn, steered into `row` of a view of the
    // given size, as the window system shows it.
    HeardDrop Drop(const DropCase& c) {
        const std::unique_ptr<MonitorRecorder> recorder = StartRecording();
        SoundPlayer player(OnlyTheDropHeard());
        const auto random = std::make_shared<test::ScriptedRandom>();
        CChildView view(player, ViewStrings::English(), StatusFontFace(Language::English));
        view.Session().board.random = random;
        view.resize(c.width, c.height);
        view.show();
        HeardDrop heard;
        EXPECT_TRUE(RunUntil([&view] { return view.Session().turn.phase == TurnPhase::BoardIn; }));
        const CellList& free = view.Session().board.freeCells;
        const auto cell =
            std::find_if(free.begin(), free.end(), [&c](CellPos p) { return p.y == c.row; });
        EXPECT_NE(cell, free.end());
        random->Push(
            {test::DrawPicking(static_cast<std::size_t>(cell - free.begin()), free.size())});

        const auto phase = [&view] { return view.Session().turn.phase; };
        EXPECT_TRUE(RunUntil([&] { return phase() == TurnPhase::Dropping; }));
        heard.fallStarted = Clock::now();
        // The view shows each frame before its tick returns, so the first return after the
        // drop has ended is when the landed marbles are on the screen.
        EXPECT_TRUE(RunUntil([&] { return phase() != TurnPhase::Dropping; }));
        heard.landedShown = Clock::now();
        EXPECT_EQ(view.Session().board.spawned.size(), 1u);
        if (!view.Session().board.spawned.empty()) {
            EXPECT_EQ(view.Session().board.spawned.front().y, c.row) << "fell into another row";
        }
        RunFor(kRingOut);
        heard.sinkAhead = Server()->SinkLatency();
        heard.clackSent = recorder->StrikeOnset(heard.fallStarted, Clock::now());
        return heard;
    }

private:
    QTemporaryDir home_;
};

double Milliseconds(std::chrono::duration<double> d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Guards the drop's timing at the speaker: the game plays the clack at the landing, and the
// player's stream must bring it out within a moment, however far the marbles fall and however
// large the window. Prints the delay of each drop. A stream that makes every sound wait, as one
// kept full of silence does, is late every time.
TEST_P(DropAtTheSpeaker, TheClackIsHeardWithTheFrameThatShowsTheMarblesLanded) {
    const DropCase& c = GetParam();
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        const HeardDrop drop = Drop(c);
        ASSERT_TRUE(drop.clackSent.has_value()) << "the clack never reached the sink";
        ASSERT_TRUE(drop.sinkAhead.has_value()) << "the sink's latency could not be read";
        // A speaker would sound the clack once the sink had rendered what it holds ahead.
        const Clock::duration late = *drop.clackSent + *drop.sinkAhead - drop.landedShown;
        std::printf("drop into row %d of %d x %d: landed %.1f ms after the fall began; clack "
                    "heard %+.1f ms from the frame, the sink rendering %.1f ms ahead\n",
                    c.row, c.width, c.height, Milliseconds(drop.landedShown - drop.fallStarted),
                    Milliseconds(late), Milliseconds(*drop.sinkAhead));
        if (late <= kHeardFromShown && late >= -kHeardFromShown) {
            return;
        }
    }
    ADD_FAILURE() << "the clack was heard more than " << Milliseconds(kHeardFromShown)
                  << " ms away from the frame in each of " << kTries << " drops";
}

INSTANTIATE_TEST_SUITE_P(
    RowsAndWindows, DropAtTheSpeaker,
    testing::Values(DropCase{"FarRowSmallWindow", 0, 640, 520},
                    DropCase{"MiddleRowSmallWindow", kBoardSize / 2, 640, 520},
                    DropCase{"NearRowSmallWindow", kBoardSize - 1, 640, 520},
                    DropCase{"FarRowLargeWindow", 0, 1600, 1200},
                    DropCase{"MiddleRowLargeWindow", kBoardSize / 2, 1600, 1200},
                    DropCase{"NearRowLargeWindow", kBoardSize - 1, 1600, 1200}),
    [](const testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace orvi

namespace {

using orvi::test::TestRun;

// The server must be known before the sound system first looks for one.
TestRun::Keep StartServer(int&, char**) {
    auto server = orvi::test::SoundServer::ForThisRun();
    orvi::Server() = server.get();
    return server;
}

const TestRun kRun{StartServer, TestRun::DefaultEnvironment("QT_QPA_PLATFORM", "offscreen"),
                   TestRun::Application<QApplication>()};

} // namespace
