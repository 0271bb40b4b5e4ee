// The end of a game in the program: the view shows the final board and rests its tick, the
// program's score flow answers, and the best score it leaves is the one the view shows.
#include "AppFixture.h"
#include "BoardText.h"
#include "CellCentre.h"
#include "DialogDriver.h"
#include "LoopbackServer.h"
#include "ModuleIds.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace orvi;
using namespace orvi::test;

namespace {

// One way a game can end, and whether its score takes a place in the table.
struct Ending {
    const char* what;
    int score;
    bool ranks;
};

void PrintTo(const Ending& e, std::ostream* out) {
    *out << e.what;
}

class GameOverTest : public AppTest, public ::testing::WithParamInterface<Ending> {
protected:
    // The best of the standard table before the game, so that a finished game has a best to
    // beat and one to leave alone.
    static constexpr int kBest = 500;

    void StartWithABestScore() {
        sandbox_.WriteSettingsFile("[Settings]\nLastPlayer=Bo\n\n"
                                   "[Player11]\nName=Cy\nScore=500\nGameType=1\n");
        StartProgram();
        frame->Scores().SetServiceEndpoint(LoopbackServer::NobodyListening());
        RunToFirstMove();
    }

    // Fills the board but for three holes and makes the last move, which ends the game with
    // `score` once its gems have dropped.
    void PlayToTheEnd(int score) {
        LayOutSession(Session(), StripedRows());
        Session().board.jokers = 0;
        Session().board.score = score;
        QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, CellCentre(Session(), {1, 0}));
        QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, CellCentre(Session(), {0, 0}));
        ASSERT_EQ(Session().turn.phase, TurnPhase::GemMoving);
        RunUntil(TurnPhase::GameOver);
    }

    // The ending music the sound output was asked for, each as (sound, looping).
    std::vector<RecordingSoundOutput::Call> EndingMusic() const {
        std::vector<RecordingSoundOutput::Call> music;
        for (const RecordingSoundOutput::Call& call : sound.Calls()) {
            if (!call.stop &&
                (call.sound == Sound::GameOverWon || call.sound == Sound::GameOverLost)) {
                music.push_back(call);
            }
        }
        return music;
    }
};

} // namespace

// Breaks if the view opens the program's dialogs before the final board is painted, leaves the
// tick running behind them or lets a resize wake it, if the music does not reach the sound
// output, or if the best score the view shows does not follow the table at start and after
// the game.
TEST_P(GameOverTest, TheFinalBoardComesFirstAndTheViewShowsTheBestThatFollows) {
    const Ending& e = GetParam();
    StartWithABestScore();
    EXPECT_EQ(View().BestScore(), kBest) << "the table's best from the start";
    const int framesBefore = View().FramesComposed();
    int framesAtFirstDialog = -1;
    int dialogs = 0;
    DialogDriver dialogsOfTheEnd;
    if (e.ranks) {
        dialogsOfTheEnd
            .Then([&](QWidget& modal) {
                ++dialogs;
                framesAtFirstDialog = View().FramesComposed();
                EXPECT_FALSE(View().TickTimerRunning()) << "no tick behind the dialogs";
                auto* edit = modal.findChild<QLineEdit*>(QString::number(lang::kNameEdit));
                ASSERT_NE(edit, nullptr) << "the name dialog comes first";
                edit->setText(QStringLiteral("Ann"));
                modal.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            })
            .Then([&](QWidget& next) {
                ++dialogs;
                static_cast<QDialog&>(next).reject();
            });
    }
    sound.Clear();
    PlayToTheEnd(e.score);

    EXPECT_EQ(dialogs, e.ranks ? 2 : 0);
    EXPECT_EQ(dialogsOfTheEnd.Unexpected(), 0) << "no dialog for a score that does not rank";
    EXPECT_FALSE(View().TickTimerRunning());
    frame->resize(1000, 860);
    QApplication::processEvents();
    EXPECT_FALSE(View().TickAwake()) << "resizing does not bring the board back to life";
    EXPECT_EQ(EndingMusic(), (std::vector{RecordingSoundOutput::Play(
                                 e.ranks ? Sound::GameOverWon : Sound::GameOverLost, true)}));
    if (e.ranks) {
        EXPECT_GT(framesAtFirstDialog, framesBefore) << "the final board is painted first";
    }
    EXPECT_EQ(View().BestScore(), std::max(kBest, e.ranks ? e.score : 0));
    EXPECT_EQ(View().BestScore(), frame->Scores().BestScore());
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, GameOverTest,
                         ::testing::Values(Ending{"BeatsTheBest", 600, true},
                                           Ending{"RanksBelowTheBest", 77, true},
                                           Ending{"DoesNotRank", 0, false}),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param.what);
                         });
