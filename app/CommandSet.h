#pragma once

#include "CommandUi.h"

#include <optional>

class QStatusBar;
class QToolBar;
class QWidget;

namespace orvi {

class CChildView;
class COrviApp;
class GameOverFlow;

// What the commands act on; everything must outlive the command set.
struct CommandTargets {
    QWidget& window;
    QToolBar& toolBar;
    QStatusBar& statusBar;
    CChildView& view;
    COrviApp& app;
    GameOverFlow& scores;
};

// The choices of which exactly one holds at a time; the menu marks them as such.
enum class CommandChoice { None, GameType, Language, Theme };

// One command of the menu and the toolbar.
struct CommandRow {
    // The number the module's menu and toolbar send.
    int command;
    // What choosing it does; handed its own number, so that one action serves a family.
    void (*action)(const CommandTargets& on, int command);
    // Its check mark and enabling as the game stands now.
    CommandUi (*ui)(const CommandTargets& on, int command);
    // The tick rests while it runs: it opens a modal dialog or hands over to another program.
    bool suspendsTick;
    // The choice it makes, if it is one of several that exclude each other.
    CommandChoice choice = CommandChoice::None;
};

// The commands of the menu and the toolbar, one row each: a new command is a row here and its
// texts in the language modules.
class CommandSet {
public:
    explicit CommandSet(CommandTargets targets) : on_(targets) {}

    // Carries out a command; false when no row has it.
    bool OnCommand(int command);
    // The check mark and enabling of a command as the game stands now; nothing when no row has
    // it.
    std::optional<CommandUi> OnUpdate(int command) const;
    // The choice a command makes among others that exclude it; None when no row has it.
    static CommandChoice ChoiceOf(int command);
    // The start message: the About box when the first run was not recorded, then the title.
    void OnStartMessage();

private:
    CommandTargets on_;
};

} // namespace orvi
