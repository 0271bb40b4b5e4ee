// The menu, the toolbar and the status bar: the keys, showing and hiding the bars, the texts
// and pictures they show, and a command for every item of every module.
#include "AppFixture.h"
#include "ModuleIds.h"

#include <QActionGroup>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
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

// Breaks if the game types or the languages show as tick boxes that do not exclude each other,
// or if any other command joins their groups.
TEST_F(AppTest, ChoicesThatExcludeEachOtherAreOneExclusiveGroupEach) {
    StartProgram();
    const std::vector<std::vector<int>> choices = {{cmd::kStandardGame, cmd::kSixKindsGame,
                                                    cmd::kHardGame, cmd::kSmallGame,
                                                    cmd::kLargeGame, cmd::kCustomGame},
                                                   {cmd::kEnglish, cmd::kGerman, cmd::kRussian}};
    std::set<int> grouped;
    for (const std::vector<int>& choice : choices) {
        const QActionGroup* group = ActionOf(choice.front()).actionGroup();
        ASSERT_NE(group, nullptr) << choice.front();
        EXPECT_EQ(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
        EXPECT_EQ(group->actions().size(), static_cast<qsizetype>(choice.size()));
        for (const int command : choice) {
            EXPECT_EQ(ActionOf(command).actionGroup(), group) << command;
            EXPECT_TRUE(ActionOf(command).isCheckable()) << command;
            grouped.insert(command);
        }
        int checked = 0;
        for (const int command : choice) {
            checked += ActionOf(command).isChecked();
        }
        EXPECT_EQ(checked, 1) << "one choice holds";
    }
    for (const int command : cmd::kAll) {
        if (!grouped.contains(command)) {
            EXPECT_EQ(ActionOf(command).actionGroup(), nullptr) << command;
        }
    }
    frame->OnCommand(cmd::kLargeGame);
    EXPECT_TRUE(ActionOf(cmd::kLargeGame).isChecked());
    EXPECT_FALSE(ActionOf(cmd::kStandardGame).isChecked());
}

// Breaks if the window's context menu offers the toolbar without a name in the module's language.
class ToolbarTitleTest : public AppTest, public ::testing::WithParamInterface<Language> {};

TEST_P(ToolbarTitleTest, TheToolbarIsNamedInTheContextMenu) {
    StartProgram(GetParam());
    const QString name = App().Module().String(cmd::kToolbar).section(u'\n', 1, 1);
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(frame->ToolBar().windowTitle(), name);
    const std::unique_ptr<QMenu> menu(frame->createPopupMenu());
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts << action->text();
    }
    EXPECT_TRUE(texts.contains(name)) << texts.join(u',').toStdString();
    EXPECT_FALSE(texts.contains(QString())) << "no entry without a name";
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ToolbarTitleTest,
                         ::testing::Values(Language::English, Language::German, Language::Russian));

// Breaks if the notice of a saved game set aside is not in the module's language.
TEST_F(AppTest, TheSetAsideNoticeSpeaksTheModulesLanguage) {
    ASSERT_TRUE(QDir(sandbox_.Documents()).mkpath(QStringLiteral("Orvi.sav")));
    StartProgram(Language::German);
    RunToFirstMove();
    Session().board.score = 12;
    View().Host().TurnSettled();
    const QMessageBox* notice = View().findChild<QMessageBox*>();
    ASSERT_NE(notice, nullptr);
    const QString expected = App().Module().String(lang::kSavedGameSetAside);
    EXPECT_TRUE(notice->text().startsWith(expected.section(u'\n', 0, 0)))
        << notice->text().toStdString();
    EXPECT_TRUE(notice->text().contains(QStringLiteral("Orvi.sav.unreadable-")));
    EXPECT_EQ(notice->windowTitle(), QStringLiteral("Orvi 3D"));
}
