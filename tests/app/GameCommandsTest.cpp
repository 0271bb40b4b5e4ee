// The commands of the menu and the toolbar: what each does and what it writes, the check marks
// and enabling the menu shows for them as the game goes on, and the pages, About box and tables
// they open with the tick at rest.
#include "AppFixture.h"
#include "BoardText.h"
#include "GamePresets.h"
#include "ModuleIds.h"

#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <functional>

using namespace orvi;
using namespace orvi::test;
namespace cmd = orvi::lang::cmd;

namespace {

// Takes the addresses the program hands to the desktop, in place of the desktop's programs.
class OpenedAddresses : public QObject {
    Q_OBJECT

public:
    explicit OpenedAddresses(std::function<void()> onOpen) : onOpen_(std::move(onOpen)) {
        QDesktopServices::setUrlHandler("file", this, "Open");
        QDesktopServices::setUrlHandler("https", this, "Open");
    }
    ~OpenedAddresses() override {
        QDesktopServices::unsetUrlHandler("file");
        QDesktopServices::unsetUrlHandler("https");
    }
    QList<QUrl> opened;

public Q_SLOTS:
    void Open(const QUrl& url) {
        opened << url;
        onOpen_();
    }

private:
    std::function<void()> onOpen_;
};

} // namespace

TEST_F(AppTest, NewGameStartsAGameAndTheTickAlsoAfterTheGameEnded) {
    StartProgram();
    RunToFirstMove();
    ASSERT_TRUE(frame->OnCommand(cmd::kNewGame));
    EXPECT_EQ(Session().turn.phase, TurnPhase::FlyOut);
    RunToFirstMove();
    View().StopTickTimer();
    Session().turn.phase = TurnPhase::GameOver;
    frame->OnCommand(cmd::kNewGame);
    EXPECT_TRUE(View().TickTimerRunning());
    EXPECT_EQ(Session().turn.phase, TurnPhase::FlyOut);
}

// Each preset applies its game at once (the check mark moves before the new game begins),
// writes the five values and, after a finished game, starts the tick again.
TEST_F(AppTest, EveryPresetStartsItsGameMovesTheCheckAndWritesTheSettings) {
    StartProgram();
    RunToFirstMove();
    for (const GamePreset& preset : kGamePresets) {
        View().StopTickTimer();
        Session().turn.phase = TurnPhase::GameOver;
        ASSERT_TRUE(frame->OnCommand(preset.command));
        EXPECT_EQ(Session().board.gameType, preset.type);
        for (const GamePreset& other : kGamePresets) {
            EXPECT_EQ(ActionOf(other.command).isChecked(), other.command == preset.command)
                << "after " << preset.command << ", command " << other.command;
        }
        EXPECT_FALSE(ActionOf(cmd::kCustomGame).isChecked());
        EXPECT_TRUE(View().TickTimerRunning());
        EXPECT_EQ(ReadGameParameters(), preset.Parameters(GameParameters::kDefaultJokerStep));
        RunToFirstMove();
        EXPECT_EQ(Session().board.params, preset.Parameters(GameParameters::kDefaultJokerStep))
            << "a game of the preset began";
    }
}

// The check moves to the chosen language at once and the note says when it applies; the
// module in use stays until the next start.
TEST_F(AppTest, ALanguageCommandMovesTheCheckAtOnceAndTellsOfTheNextStart) {
    StartProgram();
    QString note;
    QString caption;
    bool iconless = false;
    const DialogDriver noteBox([&](QWidget& box) {
        auto* message = qobject_cast<QMessageBox*>(&box);
        ASSERT_NE(message, nullptr);
        note = message->text();
        caption = message->windowTitle();
        iconless = message->icon() == QMessageBox::NoIcon;
        message->accept();
    });
    frame->OnCommand(cmd::kGerman);
    EXPECT_EQ(note, App().Module().String(lang::kLanguageNote));
    EXPECT_EQ(caption, QStringLiteral("Orvi 3D")) << "the game's name, not the program file's";
    EXPECT_TRUE(iconless);
    EXPECT_TRUE(ActionOf(cmd::kGerman).isChecked());
    EXPECT_FALSE(ActionOf(cmd::kEnglish).isChecked());
    EXPECT_EQ(ReadLanguage(), Language::German);
    EXPECT_EQ(App().Module().Name(), "OrviENU");
}

TEST_F(AppTest, SwitchingSoundOffStopsWhatPlaysAndSwitchingOnPlaysNothing) {
    StartProgram();
    ASSERT_TRUE(Session().turn.soundOn);
    EXPECT_TRUE(ActionOf(cmd::kSound).isChecked());
    sound.Clear();
    frame->OnCommand(cmd::kSound);
    EXPECT_FALSE(Session().turn.soundOn);
    EXPECT_FALSE(ReadSoundEffectsOn());
    EXPECT_FALSE(ActionOf(cmd::kSound).isChecked());
    ASSERT_EQ(sound.Calls().size(), 1u);
    EXPECT_EQ(sound.Calls()[0], RecordingSoundOutput::Stop());
    sound.Clear();
    frame->OnCommand(cmd::kSound);
    EXPECT_TRUE(Session().turn.soundOn);
    EXPECT_TRUE(ReadSoundEffectsOn());
    EXPECT_TRUE(sound.Calls().empty());
}

// Hints flip and are written; switched on, the preview shows at once; a hard game shows no
// hints check whatever the setting.
TEST_F(AppTest, HintsFlipShowThePreviewAtOnceAndHaveNoCheckInAHardGame) {
    StartProgram();
    RunToFirstMove();
    frame->OnCommand(cmd::kHints);
    EXPECT_FALSE(Session().turn.hintsOn);
    EXPECT_FALSE(ReadHintsOn());
    EXPECT_FALSE(ActionOf(cmd::kHints).isChecked());
    Session().turn.previewAlpha = 0.25f;
    frame->OnCommand(cmd::kHints);
    EXPECT_TRUE(ReadHintsOn());
    EXPECT_FLOAT_EQ(Session().turn.previewAlpha, 1.0f);
    EXPECT_TRUE(ActionOf(cmd::kHints).isChecked());
    frame->OnCommand(cmd::kHardGame);
    EXPECT_TRUE(Session().turn.hintsOn);
    EXPECT_FALSE(ActionOf(cmd::kHints).isChecked());
}

// The symbols are off until chosen; the menu item cuts them into the marbles at once, with the
// game going on where it was, and the choice is kept for the next start.
TEST_F(AppTest, SymbolsSwitchOnTheMarblesAtOnceAndAreKept) {
    StartProgram();
    RunToFirstMove();
    EXPECT_FALSE(ActionOf(cmd::kSymbols).isChecked());
    EXPECT_FALSE(View().SymbolsShown());
    const GemList gems = Session().gems;
    const int32_t score = Session().board.score;
    const qint64 plain = View().Cache().gemPictures[0][0].cacheKey();
    frame->OnCommand(cmd::kSymbols);
    EXPECT_TRUE(View().SymbolsShown());
    EXPECT_TRUE(ReadSymbolsOn());
    EXPECT_TRUE(ActionOf(cmd::kSymbols).isChecked());
    EXPECT_NE(View().Cache().gemPictures[0][0].cacheKey(), plain);
    EXPECT_EQ(Session().gems.size(), gems.size());
    EXPECT_EQ(Session().board.score, score);
    EXPECT_EQ(Session().turn.phase, TurnPhase::Idle);
    frame->OnCommand(cmd::kSymbols);
    EXPECT_FALSE(View().SymbolsShown());
    EXPECT_FALSE(ReadSymbolsOn());
    EXPECT_FALSE(ActionOf(cmd::kSymbols).isChecked());
}

// Whenever the program falls idle the commands catch up, without a state read for every frame:
// also after a turn that the tick alone took on, with no input since.
TEST_F(AppTest, CommandsCatchUpWithATurnTheTickAloneTookOn) {
    StartProgram();
    RunToFirstMove();
    // A timer of its own wakes the loop once it has waited, so that nothing else happens then.
    QTimer wake;
    wake.setSingleShot(true);
    bool woken = false;
    QObject::connect(&wake, &QTimer::timeout, [&woken] { woken = true; });
    const auto fallIdle = [&] {
        for (int round = 0; round < 2; ++round) { // the update's own notices settle in the second
            woken = false;
            wake.start(5);
            while (!woken) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
        }
    };
    LayOutSession(Session(), {".........", ".........", ".........", ".....b...", ".........",
                              ".........", ".........", ".........", "bbbb....."});
    Session().ActivateCell({5, 3});
    Session().ActivateCell({4, 8});
    frame->UpdateCommandUi();
    ASSERT_TRUE(frame->Action(cmd::kUndo)->isEnabled()) << "while the marble travels";
    fallIdle();
    // The ticks as the timer runs them: the marble arrives and its line goes.
    for (int i = 0; i < 400 && Session().turn.phase != TurnPhase::Idle; ++i) {
        clockMs += 16;
        View().OnTimer();
    }
    ASSERT_EQ(Session().turn.phase, TurnPhase::Idle);
    fallIdle();
    EXPECT_FALSE(frame->Action(cmd::kUndo)->isEnabled()) << "a line cannot be taken back";
}

// Undo is there after a plain move only: not right after a new game, not after a move that
// removed a line, never in a hard game.
TEST_F(AppTest, UndoIsEnabledOnlyAfterAMoveWithoutALineOutsideHardGames) {
    StartProgram();
    RunToFirstMove();
    EXPECT_FALSE(ActionOf(cmd::kUndo).isEnabled()) << "right after a new game";

    LayOutSession(Session(), RowsWith(9, {1, 1}, 'a'), std::vector<int32_t>{});
    Session().ActivateCell({1, 1});
    Session().ActivateCell({6, 6});
    RunUntil(TurnPhase::Idle);
    EXPECT_TRUE(ActionOf(cmd::kUndo).isEnabled()) << "after a plain move";
    frame->OnCommand(cmd::kUndo);
    EXPECT_EQ(Session().turn.phase, TurnPhase::UndoLift);
    RunUntil(TurnPhase::Idle);
    EXPECT_FALSE(ActionOf(cmd::kUndo).isEnabled()) << "once taken back";

    LayOutSession(Session(), {".........", ".........", ".........", ".....b...", ".........",
                              ".........", ".........", ".........", "bbbb....."});
    const int32_t scoreBefore = Session().board.score;
    Session().ActivateCell({5, 3});
    Session().ActivateCell({4, 8});
    EXPECT_EQ(Session().turn.phase, TurnPhase::GemMoving);
    RunUntil(TurnPhase::Idle);
    EXPECT_GT(Session().board.score, scoreBefore) << "the move made a line";
    EXPECT_FALSE(ActionOf(cmd::kUndo).isEnabled()) << "after a line";

    frame->OnCommand(cmd::kHardGame);
    RunToFirstMove();
    LayOutSession(Session(), RowsWith(9, {1, 1}, 'a'), std::vector<int32_t>{});
    Session().ActivateCell({1, 1});
    Session().ActivateCell({6, 6});
    RunUntil(TurnPhase::Idle);
    EXPECT_FALSE(ActionOf(cmd::kUndo).isEnabled()) << "in a hard game";
}

// The manual and the three pages open with the desktop's handler, the tick resting meanwhile;
// by default they are the files shipped with the module.
TEST_F(AppTest, PageCommandsOpenTheShippedPagesWithTheTickAtRest) {
    StartProgram(Language::Russian);
    bool tickedMeanwhile = true;
    OpenedAddresses desktop([&] { tickedMeanwhile = View().TickTimerRunning(); });
    const std::pair<int, const char*> pages[] = {{cmd::kManual, "manual.html"},
                                                 {cmd::kWebSite, "game.html"},
                                                 {cmd::kPictureCredits, "pictures.html"},
                                                 {cmd::kMusicCredits, "music.html"}};
    for (const auto& [command, page] : pages) {
        desktop.opened.clear();
        ASSERT_TRUE(frame->OnCommand(command));
        ASSERT_EQ(desktop.opened.size(), 1) << command;
        const QString file = desktop.opened[0].toLocalFile();
        EXPECT_TRUE(file.endsWith(QStringLiteral("OrviRUS/") + page)) << file.toStdString();
        EXPECT_TRUE(QFileInfo::exists(file));
        EXPECT_FALSE(tickedMeanwhile);
        EXPECT_TRUE(View().TickTimerRunning());
    }
}

TEST_F(AppTest, AboutShowsDialog100WithTheTickAtRest) {
    StartProgram();
    bool shown = false;
    const DialogDriver aboutBox([&](QWidget& about) {
        shown = true;
        EXPECT_FALSE(View().TickTimerRunning());
        EXPECT_NE(about.findChild<QLabel*>("icon"), nullptr) << "the module's About box";
        static_cast<QDialog&>(about).accept();
    });
    frame->OnCommand(cmd::kAbout);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(View().TickTimerRunning());
}

// The options dialog of a custom game rests the tick as the other dialogs do; cancelled, it
// leaves the game as it was and the tick runs on.
TEST_F(AppTest, CustomGameOpensTheOptionsWithTheTickAtRest) {
    StartProgram();
    RunToFirstMove();
    const GameParameters before = Session().board.params;
    bool shown = false;
    const DialogDriver options([&](QWidget& dialog) {
        shown = true;
        EXPECT_FALSE(View().TickTimerRunning());
        static_cast<QDialog&>(dialog).reject();
    });
    frame->OnCommand(cmd::kCustomGame);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(View().TickTimerRunning());
    EXPECT_EQ(Session().turn.phase, TurnPhase::Idle);
    EXPECT_EQ(Session().board.params, before);
}

// The high-score command opens the module's dialog 102 with the tick at rest, and the tick runs
// again once it is closed.
TEST_F(AppTest, HighScoresOpenTheTablesWithTheTickAtRest) {
    StartProgram();
    EXPECT_TRUE(ActionOf(cmd::kHighScores).isEnabled());
    bool shown = false;
    const DialogDriver tables([&](QWidget& dialog) {
        shown = true;
        EXPECT_FALSE(View().TickTimerRunning());
        EXPECT_NE(dialog.findChild<QWidget*>(QStringLiteral("1001")), nullptr) << "the list";
        static_cast<QDialog&>(dialog).reject();
    });
    frame->OnCommand(cmd::kHighScores);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(View().TickTimerRunning());
}

#include "GameCommandsTest.moc"
