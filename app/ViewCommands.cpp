/*
 * Routes menu and toolbar commands to the game view, the application and the score display.
 * OnCommand carries a command out and OnUpdate reports how its entry should look; both test the
 * language range and the presets before a switch over single commands, so a new command usually
 * needs a place in each. Commands that change the game go through the view's session and then tell
 * the view that its state changed. Handlers that open a dialog or a page from a running game
 * mostly hold the tick still meanwhile.
 */
#include "ViewCommands.h"

#include "CChildView.h"
#include "COrviApp.h"
#include "CSetupDlg.h"
#include "GameOverFlow.h"
#include "GamePresets.h"
#include "GameSettings.h"
#include "ModuleIds.h"
#include "TickSuspension.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>

namespace orvi {

namespace cmd = lang::cmd;

namespace {

// The addresses the build may give the page commands; empty means the page shipped with the
// language module.
QString BuildAddress(int command) {
    switch (command) {
    case cmd::kManual:
        return QStringLiteral(ORVI_MANUAL_URL);
    case cmd::kWebSite:
        return QStringLiteral(ORVI_WEB_SITE_URL);
    case cmd::kPictureCredits:
        return QStringLiteral(ORVI_PICTURE_CREDITS_URL);
    case cmd::kMusicCredits:
        return QStringLiteral(ORVI_MUSIC_CREDITS_URL);
    default:
        return {};
    }
}

bool IsPageCommand(int command) {
    return command == cmd::kManual || command == cmd::kWebSite || command == cmd::kPictureCredits ||
           command == cmd::kMusicCredits;
}

// Relies on the language commands being numbered without gaps from kEnglish to kRussian; their
// distance from kEnglish serves as the language index here and in OnUpdate.
bool IsLanguageCommand(int command) {
    return command >= cmd::kEnglish && command <= cmd::kRussian;
}

// Keeps the wait cursor up for as long as it lives.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; a copy would
    // restore once too often.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

ViewCommands::ViewCommands(CChildView& view, COrviApp& app, GameOverFlow& scores)
    : view_(view), app_(app), scores_(scores) {}

bool ViewCommands::OnCommand(int command) {
    if (IsLanguageCommand(command)) {
        OnLanguage(command - cmd::kEnglish);
        return true;
    }
    if (IsPageCommand(command)) {
        OnOpenPage(command);
        return true;
    }
    if (const std::optional<GamePreset> preset = PresetOfCommand(command)) {
        // A preset takes over the joker step of the current game instead of bringing its own.
        OnPreset(preset->Parameters(view_.Session().board.params.jokerStep));
        return true;
    }
    switch (command) {
    case cmd::kNewGame:
        OnNewGame();
        return true;
    case cmd::kHighScores:
        OnHighScores();
        return true;
    case cmd::kSound:
        OnSoundEffects();
        return true;
    case cmd::kHints:
        OnHints();
        return true;
    case cmd::kCustomGame:
        OnCustomGame();
        return true;
    case cmd::kUndo:
        OnUndo();
        return true;
    case cmd::kAbout:
        OnAbout();
        return true;
    default:
        return false;
    }
}

std::optional<CommandUi> ViewCommands::OnUpdate(int command) const {
    const GameSession& session = view_.Session();
    const GameType type = session.board.gameType;
    if (IsLanguageCommand(command)) {
        return CommandUi::Check(static_cast<int>(app_.LanguageIndex()) == command - cmd::kEnglish);
    }
    if (const std::optional<GamePreset> preset = PresetOfCommand(command)) {
        return CommandUi::Check(type == preset->type);
    }
    switch (command) {
    case cmd::kSound:
        return CommandUi::Check(session.turn.soundOn);
    case cmd::kHints:
        // On Hard the mark is off even while the hints setting is on; the setting itself is left
        // alone, so the mark returns with another game type.
        return CommandUi::Check(session.turn.hintsOn && type != GameType::Hard);
    case cmd::kCustomGame:
        return CommandUi::Check(type == GameType::Custom);
    case cmd::kUndo:
        return CommandUi{session.CanUndo(), false, false};
    case cmd::kNewGame:
    case cmd::kHighScores:
    case cmd::kAbout:
        return CommandUi::Plain();
    default:
        return IsPageCommand(command) ? std::optional(CommandUi::Plain()) : std::nullopt;
    }
}

void ViewCommands::OnStartMessage() {
    const WaitCursor wait;
    if (IsFirstRun()) {
        // Calls ShowAbout and not OnAbout, whose TickSuspension would start the tick when it ends.
        ShowAbout();
    }
    view_.window()->setWindowTitle(app_.Module().String(lang::kWindowTitle));
}

void ViewCommands::OnNewGame() {
    view_.Session().RequestNewGame();
    view_.StartTickTimer();
    view_.StateChanged();
}

void ViewCommands::OnLanguage(int index) {
    const Language language = LanguageFromStored(index);
    app_.SetLanguageIndex(language);
    WriteLanguage(language);
    QMessageBox note(QMessageBox::NoIcon, QApplication::applicationName(),
                     app_.Module().String(lang::kLanguageNote), QMessageBox::Ok, &view_);
    note.exec();
}

void ViewCommands::OnSoundEffects() {
    GameSession& session = view_.Session();
    // The new value is read back from the session for storing, so the settings record what the
    // session holds.
    session.SetSoundOn(!session.turn.soundOn);
    WriteSoundEffectsOn(session.turn.soundOn);
}

void ViewCommands::OnHints() {
    GameSession& session = view_.Session();
    session.SetHintsOn(!session.turn.hintsOn);
    WriteHintsOn(session.turn.hintsOn);
    view_.StateChanged();
}

void ViewCommands::OnCustomGame() {
    // Stopped by hand here. An accepted dialog starts the tick through OnPreset and OnNewGame, and
    // the last line starts it again, so StartTickTimer has to bear a call while the tick runs. A
    // cancelled dialog leaves the game as it was.
    view_.StopTickTimer();
    const GameParameters current = view_.Session().board.params;
    CSetupDlg dialog(app_.Module());
    dialog.SetFrom(current);
    if (dialog.DoModal(&view_)) {
        OnPreset(dialog.Chosen(current.jokerStep));
    }
    view_.StartTickTimer();
}

QUrl ViewCommands::PageAddress(int command) const {
    const QString address = BuildAddress(command);
    return address.isEmpty() ? app_.Module().PageUrl(command) : QUrl(address);
}

void ViewCommands::OnOpenPage(int command) {
    // Declared first so that the tick starts again on every way out, also when the address is
    // invalid and nothing is opened.
    const TickSuspension suspended(view_);
    const QUrl address = PageAddress(command);
    if (address.isValid()) {
        QDesktopServices::openUrl(address);
    }
}

void ViewCommands::OnPreset(const GameParameters& parameters) {
    // The parameters go in before the new game is requested, so that the request finds them in
    // place.
    view_.Session().ApplyGameParameters(parameters);
    OnNewGame();
}

void ViewCommands::OnUndo() {
    view_.Session().Undo();
    view_.StateChanged();
}

void ViewCommands::OnHighScores() {
    const TickSuspension suspended(view_);
    scores_.ShowHighScores();
}

void ViewCommands::OnAbout() {
    const TickSuspension suspended(view_);
    ShowAbout();
}

void ViewCommands::ShowAbout() {
    // The pointer owns the dialog and deletes it after it closes, rather than leaving it to its
    // parent view; when no dialog can be loaded, nothing is shown.
    if (const std::unique_ptr<QDialog> about =
            app_.Module().LoadDialog(lang::kAboutDialog, &view_)) {
        about->exec();
    }
}

} // namespace orvi
