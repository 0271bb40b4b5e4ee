#pragma once

#include "CChildView.h"
#include "CommandSet.h"
#include "GameOverFlow.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>
#include <map>

class QActionGroup;
class QMenu;

namespace orvi {

class COrviApp;
class SoundOutput;

namespace lang {
struct MenuItem;
}

// The main window: the game view in the middle with the keyboard focus, the picture toolbar
// along the left edge and the status bar with the command prompts along the bottom. Menu and
// toolbar come from the language module, every command from the one command set. The frame
// owns what a finished game sets off, the scores' tables with it, and hands the view its best
// score.
class CMainFrame final : public QMainWindow {
    Q_OBJECT

public:
    // `sound` plays the game's sounds; it and the running COrviApp must outlive the frame.
    explicit CMainFrame(SoundOutput& sound, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The game view in the middle of the window.
    CChildView& View() { return view_; }
    // The high-score tables and what a finished game sets off.
    GameOverFlow& Scores() { return scores_; }
    // Every command of the menu and the toolbar.
    CommandSet& Commands() { return commands_; }
    // The picture toolbar along the left edge.
    QToolBar& ToolBar() { return toolBar_; }
    // The action that sends a command from the menu and the toolbar; null when neither has it.
    QAction* Action(int command) const;

    // Carries out a command as the menu and the toolbar do.
    bool OnCommand(int command);
    // Brings every command's check mark and enabling up to date with the game.
    void UpdateCommandUi();
    // Sends the start message to the view.
    void SendStartMessage() { commands_.OnStartMessage(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QAction* ActionFor(int command);
    void AddMenuItems(QMenu& menu, const std::vector<lang::MenuItem>& items);
    void AddThemeMenu(QMenu& menu, const QString& text);
    void BuildMenu();
    void BuildToolBar();
    void BuildStatusBar();
    void RestorePlacement();
    void KeepPlacement();
    void FitFrameOnScreen();
    void MaximiseOnceShown(QObject* exposed);
    void OnIdle();
    void TellOfFailedWrites();
    void GameStarted();
    void FinishPendingEntry();
    void GameEnded(int32_t score);

    COrviApp& app_;
    CChildView view_;
    GameOverFlow scores_{view_.Session(), view_.Host()};
    QStatusBar statusBar_;
    QToolBar toolBar_;
    CommandSet commands_;
    QLabel idleText_;
    std::map<int, QAction*> actions_;
    std::map<CommandChoice, QActionGroup*> choices_;
    bool commandsStale_ = true;
    int turnsSeen_ = 0;
    // How far the window's area lies inside its frame when it is neither maximised nor full
    // screen; a maximised frame may drop its border.
    QPoint normalFrameInset_;
    // Whether the window was fitted on the screen with its decoration, once it had one.
    bool frameFitted_ = false;
    // The window was left maximised and is maximised again once it shows.
    bool maximiseWhenShown_ = false;
};

} // namespace orvi
