#pragma once

#include "CommandUi.h"
#include "GameParameters.h"

#include <QUrl>
#include <optional>

namespace orvi {

class CChildView;
class COrviApp;
class GameOverFlow;

// The commands of the menu and the toolbar that act on the game view: every one has its
// handler and its update rule here. The frame offers each command to this class first.
class ViewCommands {
public:
    // `view`, `app` and `scores` must outlive the commands.
    ViewCommands(CChildView& view, COrviApp& app, GameOverFlow& scores);

    // Carries out a command; false when it is none of the view's.
    bool OnCommand(int command);
    // The check mark and enabling of a command as the game stands now; nothing when it is none
    // of the view's.
    std::optional<CommandUi> OnUpdate(int command) const;
    // The start message: the About box when the first run was not recorded, then the title.
    void OnStartMessage();

    // The address a page command opens: the build's own when it sets one, else the page the
    // language module ships.
    QUrl PageAddress(int command) const;

private:
    void OnNewGame();
    void OnLanguage(int index);
    void OnSoundEffects();
    void OnHints();
    void OnCustomGame();
    void OnOpenPage(int command);
    void OnPreset(const GameParameters& parameters);
    void OnUndo();
    void OnHighScores();
    void OnAbout();
    void ShowAbout();

    CChildView& view_;
    COrviApp& app_;
    GameOverFlow& scores_;
};

} // namespace orvi
