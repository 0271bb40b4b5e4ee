#pragma once

#include "CMainFrame.h"
#include "COrviApp.h"
#include "DialogDriver.h"
#include "GameSettings.h"
#include "RecordingSoundOutput.h"
#include "SettingsSandbox.h"

#include <QApplication>
#include <QSettings>
#include <gtest/gtest.h>
#include <memory>

namespace orvi::test {

// A started program in a home of its own: settings and profile as the test prepares them, the
// module of the stored language, the frame with its view shown on the offscreen screen, and
// the game's clock in the test's hands.
class AppTest : public ::testing::Test {
protected:
    // Qt keeps the profile's folder from the first use on; each test moves it into its home.
    AppTest() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, sandbox_.ConfigHome());
        App().SetModuleFolders({ModuleFolder()});
        App().Themes().SetFolders({ModuleFolder()});
    }

    // Where the build puts the language modules and the theme files.
    static QString ModuleFolder() { return QStringLiteral(ORVI_MODULE_DIR); }

    COrviApp& App() { return *COrviApp::Instance(); }

    // Starts as a later start does: no chooser, the module of `language`.
    void StartProgram(Language language = Language::English) {
        ClearFirstRun();
        WriteLanguage(language);
        ASSERT_TRUE(App().InitInstance()) << App().StartFailure().toStdString();
        frame = std::make_unique<CMainFrame>(sound);
        View().SetClock([this] { return clockMs; });
        frame->SendStartMessage();
        frame->resize(1100, 900);
        frame->show();
        QApplication::processEvents();
        ASSERT_TRUE(View().Session().turn.phase == TurnPhase::BoardIn) << "the game has started";
    }

    void TearDown() override { frame.reset(); }

    CChildView& View() { return frame->View(); }
    GameSession& Session() { return View().Session(); }

    // Runs the game's ticks, 16 ms apart, until the turn reaches `phase`.
    void RunUntil(TurnPhase phase, int maxTicks = 4000) {
        for (int i = 0; i < maxTicks && Session().turn.phase != phase; ++i) {
            clockMs += 16;
            Session().Tick();
        }
        ASSERT_EQ(Session().turn.phase, phase);
    }
    // Runs a new game in until the player may move.
    void RunToFirstMove() { RunUntil(TurnPhase::Idle); }

    // The menu and toolbar state of a command as the frame shows it after an update.
    QAction& ActionOf(int command) {
        frame->UpdateCommandUi();
        QAction* action = frame->Action(command);
        EXPECT_NE(action, nullptr) << "command " << command;
        static QAction none;
        return action != nullptr ? *action : none;
    }

    SettingsSandbox sandbox_;
    RecordingSoundOutput sound;
    std::unique_ptr<CMainFrame> frame;
    int64_t clockMs = 1000;
};

} // namespace orvi::test
