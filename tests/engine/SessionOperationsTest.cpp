// What the shell changes in a running game, through the session's own operations: the sound,
// the hints with their preview, the parameters of the next game and the layout's pictures.
#include "BoardText.h"
#include "GameSession.h"
#include "RecordingOutside.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace orvi;
using namespace orvi::test;
using P = TurnPhase;
using Sounds = std::vector<Sound>;

namespace {

class SessionOperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        outside.savePath = folder_.File("Orvi.sav");
        outside.session = &session;
        session.SetClientSize(1920, 1600);
    }

    void RunUntil(P phase, int maxTicks = 3000) {
        for (int i = 0; i < maxTicks && session.turn.phase != phase; ++i) {
            outside.now += 16;
            session.Tick();
        }
        ASSERT_EQ(session.turn.phase, phase);
    }

    // Starts a fresh game and plays its entry until the board waits for the player.
    void StartToIdle() {
        session.StartGame();
        session.PlaceUnshownBoard(session.layout.pictureHeight);
        RunUntil(P::Idle);
        outside.sounds.clear();
    }

    RecordingOutside outside;
    GameSession session{outside};

private:
    TempFolder folder_{"operations"};
};

} // namespace

// Breaks if switching the sound off leaves the playing sound going, if switching it on (or off
// again) stops or plays anything, or if the game's own sounds do not follow the switch.
TEST_F(SessionOperationsTest, SoundOffStopsWhatPlaysAndSilencesTheGameUntilSwitchedOn) {
    StartToIdle();
    ASSERT_TRUE(session.turn.soundOn);
    session.SetSoundOn(false);
    EXPECT_FALSE(session.turn.soundOn);
    EXPECT_EQ(outside.sounds, (Sounds{RecordingOutside::kStopped}));
    session.SetSoundOn(false);
    EXPECT_EQ(outside.sounds.size(), 1u) << "nothing plays, so nothing is stopped again";
    outside.sounds.clear();
    session.RequestNewGame();
    RunUntil(P::Idle);
    EXPECT_TRUE(outside.sounds.empty()) << "a game played with the sound off is silent";

    session.SetSoundOn(true);
    EXPECT_TRUE(session.turn.soundOn);
    EXPECT_TRUE(outside.sounds.empty()) << "switching on plays nothing by itself";
    session.RequestNewGame();
    EXPECT_EQ(outside.sounds, (Sounds{Sound::NewGame}));
}

// Breaks if hints switched on wait for the next fade to show the preview, if switching them off
// hides a preview half faded, or if a hard game shows a preview whatever the hints.
TEST_F(SessionOperationsTest, HintsOnShowThePreviewAtOnceAndNeverInAHardGame) {
    StartToIdle();
    ASSERT_TRUE(session.turn.hintsOn);
    session.SetHintsOn(false);
    EXPECT_FALSE(session.turn.hintsOn);
    EXPECT_FALSE(session.PreviewShown());
    session.turn.previewAlpha = 0.25f;
    session.SetHintsOn(false);
    EXPECT_FLOAT_EQ(session.turn.previewAlpha, 0.25f) << "switching off fades nothing itself";
    session.SetHintsOn(true);
    EXPECT_TRUE(session.PreviewShown());
    EXPECT_FLOAT_EQ(session.turn.previewAlpha, 1.0f);

    session.ApplyGameParameters({.hard = true});
    RunUntil(P::Idle);
    session.SetHintsOn(true);
    EXPECT_TRUE(session.turn.hintsOn) << "the setting is kept for the next game";
    EXPECT_FALSE(session.PreviewShown());
}

// Breaks if new parameters change the board under the game being left, instead of the game
// that follows once the gems have flown off, or if they are stored more than once.
TEST_F(SessionOperationsTest, NewParametersTakeEffectAtTheNextGame) {
    StartToIdle();
    LayOutSession(session, {"a........"});
    const GameParameters sixKinds{.gemTypes = 6};
    session.ApplyGameParameters(sixKinds);
    EXPECT_EQ(session.turn.phase, P::FlyOut);
    EXPECT_EQ(session.board.gameType, GameType::SixKinds) << "the check moves at once";
    EXPECT_EQ(session.board.params.gemTypes, 7) << "the game being left keeps its kinds";
    EXPECT_EQ(session.board.Cell({0, 0}), session.board.palette[0] + 1);
    RunUntil(P::Dropping);
    EXPECT_EQ(session.board.params, sixKinds);
    int onBoard = 0;
    for (const int32_t v : session.board.cells) {
        onBoard += v != 0;
    }
    EXPECT_EQ(onBoard, 3) << "a new board with its first drop only";
    ASSERT_EQ(outside.stored.size(), 1u);
    EXPECT_EQ(outside.stored[0], sixKinds);
    RunUntil(P::Idle);
    session.RequestNewGame();
    RunUntil(P::Idle);
    EXPECT_EQ(session.board.params, sixKinds) << "and every game after it";
}

// Breaks if the board shows before its pictures exist, starts anywhere but fully below its
// place once they do, or jumps back down when the pictures are made again at a later size.
TEST_F(SessionOperationsTest, AnUnshownBoardWaitsBelowItsPlaceOnceItsPicturesAreReady) {
    session.StartGame();
    ASSERT_EQ(session.turn.slideOffset, -1) << "nothing to show yet";
    session.SetClientSize(960, 800);
    EXPECT_EQ(session.layout.pictureHeight, 800);
    EXPECT_FLOAT_EQ(session.layout.viewScale, 0.5f);
    session.PlaceUnshownBoard(800);
    EXPECT_EQ(session.turn.slideOffset, 800);
    RunUntil(P::Idle);
    ASSERT_EQ(session.turn.slideOffset, 0);
    session.SetClientSize(1920, 1600);
    session.PlaceUnshownBoard(1600);
    EXPECT_EQ(session.turn.slideOffset, 0) << "a board in place stays there";
}
