// The menu, the toolbar and the status bar: the keys, showing and hiding the bars, the texts
// and pictures they show, and a command for every item of every module.
#include "AppFixture.h"
#include "ModuleIds.h"

#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <set>

using namespace orvi;
using namespace orvi::test;
namespace cmd = orvi::lang::cmd;

namespace {

// Every command a menu of the module sends.
void MenuCommands(const std::vector<lang::MenuItem>& items, std::set<int>& out) {
    for (const lang::MenuItem& item : items) {
        if (item.kind == lang::MenuItem::Kind::Command) {
            out.insert(item.command);
        }
        MenuCommands(item.items, out);
    }
}

} // namespace

// The game's keys are the menu's: F2 starts a game from the view, whatever has the keyboard.
TEST_F(AppTest, TheMenuKeysReachTheCommandsFromTheView) {
    StartProgram();
    EXPECT_TRUE(ActionOf(cmd::kNewGame).shortcuts().contains(QKeySequence(Qt::Key_F2)));
    EXPECT_TRUE(ActionOf(cmd::kNewGame).shortcuts().contains(QKeySequence::New));
    EXPECT_TRUE(ActionOf(cmd::kUndo).shortcuts().contains(QKeySequence::Undo));
    EXPECT_TRUE(ActionOf(cmd::kManual).shortcuts().contains(QKeySequence(Qt::Key_F1)));
    EXPECT_TRUE(ActionOf(cmd::kQuit).shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    RunToFirstMove();
    QTest::keyClick(&View(), Qt::Key_F2);
    EXPECT_EQ(Session().turn.phase, TurnPhase::FlyOut);
}

TEST_F(AppTest, ToolbarAndStatusBarCommandsShowAndHideThemWithTheirChecks) {
    StartProgram();
    for (const int command : {cmd::kToolbar, cmd::kStatusBar}) {
        EXPECT_TRUE(ActionOf(command).isChecked());
        frame->OnCommand(command);
        EXPECT_FALSE(ActionOf(command).isChecked());
        frame->OnCommand(command);
        EXPECT_TRUE(ActionOf(command).isChecked());
    }
    EXPECT_TRUE(frame->ToolBar().isVisible());
    EXPECT_TRUE(frame->statusBar()->isVisible());
}

// The status bar reads the idle text, and a command's prompt while one is pointed at.
TEST_F(AppTest, TheStatusBarShowsTheIdleTextAndTheCommandPrompts) {
    StartProgram();
    const QLabel* idle = frame->statusBar()->findChild<QLabel*>();
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->text(), App().Module().String(lang::kIdlePrompt));
    QAction& newGame = ActionOf(cmd::kNewGame);
    newGame.showStatusText(frame.get());
    EXPECT_EQ(frame->statusBar()->currentMessage(),
              App().Module().String(cmd::kNewGame).section('\n', 0, 0));
    EXPECT_EQ(newGame.toolTip(), App().Module().String(cmd::kNewGame).section('\n', 1));
}

// Seven picture buttons in the module's order, drawn with see-through edges: no black key
// colour shows on the toolbar, enabled or disabled.
TEST_F(AppTest, TheToolbarShowsTheSevenPicturesCleanly) {
    StartProgram();
    const lang::ToolbarLayout& layout = App().Module().Toolbar();
    const QList<QAction*> buttons = frame->ToolBar().actions();
    ASSERT_EQ(buttons.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(buttons[i], frame->Action(layout.commands[i]));
        EXPECT_FALSE(buttons[i]->icon().isNull());
    }
    EXPECT_EQ(frame->ToolBar().iconSize(), QSize(64, 64));
    frame->UpdateCommandUi();
    ASSERT_FALSE(frame->Action(cmd::kUndo)->isEnabled()) << "one button drawn disabled";
    const QImage shot = frame->ToolBar().grab().toImage().convertToFormat(QImage::Format_RGB32);
    int black = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            black += (shot.pixel(x, y) & 0xFFFFFF) == 0;
        }
    }
    EXPECT_EQ(black, 0);
}

class EveryLanguage : public AppTest, public ::testing::WithParamInterface<int> {};

// Every item of every module's menu and toolbar is a command the program handles.
TEST_P(EveryLanguage, EveryMenuItemAndToolbarButtonHasItsCommand) {
    StartProgram(LanguageFromStored(GetParam()));
    std::set<int> commands;
    MenuCommands(App().Module().Menu(), commands);
    for (const int command : App().Module().Toolbar().commands) {
        commands.insert(command);
    }
    EXPECT_EQ(commands.size(), cmd::kAll.size());
    RunToFirstMove();
    for (const int command : commands) {
        const bool shownDisabled = command == cmd::kUndo;
        EXPECT_EQ(ActionOf(command).isEnabled(), !shownDisabled) << "command " << command;
        EXPECT_FALSE(ActionOf(command).statusTip().isEmpty()) << "command " << command;
    }
    EXPECT_EQ(frame->menuBar()->actions().size(), static_cast<int>(App().Module().Menu().size()));
}

INSTANTIATE_TEST_SUITE_P(Modules, EveryLanguage, ::testing::Values(0, 1, 2));
