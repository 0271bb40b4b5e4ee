/*
 * Turns a command number from the menu or toolbar into an action and into the state its item
 * shows. A constant table pairs the number with both functions; carrying out, updating and
 * classing a command all start with a lookup there, and a number without a row is reported back as
 * unknown. Actions reach the session, the view, the application and the bars through one set of
 * references, and several also write a setting. Check marks are not stored here: they are read
 * from those objects at every update.
 */
#include "CommandSet.h"

#include "AssetCatalogue.h"
#include "CChildView.h"
#include "CHelpWindow.h"
#include "COrviApp.h"
#include "CSetupDlg.h"
#include "GameOverFlow.h"
#include "GamePresets.h"
#include "GameSettings.h"
#include "ModuleIds.h"
#include "TickSuspension.h"
#include "ToolbarPictures.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <iterator>

namespace orvi {

namespace cmd = lang::cmd;

namespace {

// Keeps the wait cursor up for as long as it lives.
class WaitCursor {
public:
    // Qt stacks override cursors, so this push needs exactly one matching restore, which the
    // destructor gives on every way out of the scope.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore twice for one push and take down a cursor that someone else had set.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The addresses the build may give the page commands; empty means the page shipped with the
// language module.
struct BuildPage {
    int command;
    const char* address;
};

constexpr BuildPage kBuildPages[] = {
    {cmd::kManual, ORVI_MANUAL_URL},
    {cmd::kWebSite, ORVI_WEB_SITE_URL},
    {cmd::kPictureCredits, ORVI_PICTURE_CREDITS_URL},
    {cmd::kMusicCredits, ORVI_MUSIC_CREDITS_URL},
};

QUrl PageAddress(const lang::LanguageModule& module, int command) {
    for (const BuildPage& page : kBuildPages) {
        // An entry with an empty address does not end the search, so it reaches the module's page
        // just like a command with no entry.
        if (page.command == command && *page.address != '\0') {
            return QUrl(QString::fromUtf8(page.address));
        }
    }
    return module.PageUrl(command);
}

void ShowAbout(const CommandTargets& on) {
    // The unique_ptr deletes the dialog once exec() returns. When the module yields no dialog,
    // nothing is shown.
    if (const std::unique_ptr<QDialog> about =
            on.app.Module().LoadDialog(lang::kAboutDialog, &on.view)) {
        about->exec();
    }
}

// --- actions ---

void NewGame(const CommandTargets& on, int) {
    on.view.Session().RequestNewGame();
    on.view.StartTickTimer();
    on.view.StateChanged();
}

// The parameters go in before the new game is requested. NewGame does not read its command number,
// so 0 will do.
void StartGameOf(const CommandTargets& on, const GameParameters& parameters) {
    on.view.Session().ApplyGameParameters(parameters);
    NewGame(on, 0);
}

void StartPreset(const CommandTargets& on, int command) {
    if (const std::optional<GamePreset> preset = PresetOfCommand(command)) {
        // The joker step is carried over from the board in play, as presets do not define one:
        // kSmallGame gives board size 5, 7 gem types, add count 2, line size 3, that joker step,
        // and not hard.
        StartGameOf(on, preset->Parameters(on.view.Session().board.params.jokerStep));
    }
}

void CustomGame(const CommandTargets& on, int) {
    // A copy taken before the dialog runs, so that the values it opens with and the joker step
    // handed to Chosen() come from the same state.
    const GameParameters current = on.view.Session().board.params;
    CSetupDlg dialog(on.app.Module());
    dialog.SetFrom(current);
    // Leaving the dialog without accepting it changes nothing: the game in play goes on with its
    // old parameters.
    if (dialog.DoModal(&on.view)) {
        StartGameOf(on, dialog.Chosen(current.jokerStep));
    }
}

// The module in use stays until the next start; the note says so.
void ChooseLanguage(const CommandTargets& on, int command) {
    // The offset from kEnglish is the stored language value, so kEnglish gives 0. The language
    // commands must stay numbered in the order of those values; LanguageCheck relies on the same
    // offset.
    const Language language = LanguageFromStored(command - cmd::kEnglish);
    on.app.SetLanguageIndex(language);
    WriteLanguage(language);
    QMessageBox note(QMessageBox::NoIcon, QApplication::applicationDisplayName(),
                     on.app.Module().String(lang::kLanguageNote), QMessageBox::Ok, &on.view);
    note.exec();
}

// Keeps every theme command's index inside kThemes. The theme rows in kRows are written out
// singly, so a further theme needs a row there too.
static_assert(cmd::kThemeCount == assets::kThemes.size(), "one command per theme");

QString ThemeOfCommand(int command) {
    // Precondition: command is one of the theme commands. kFirstTheme + 2 gives kThemes[2], while
    // a number below kFirstTheme would turn into a huge index in the cast.
    return QString::fromLatin1(assets::kThemes[static_cast<size_t>(command - cmd::kFirstTheme)]);
}

// At once and in the middle of a game: the board, the marbles and the toolbar are drawn anew
// from the theme's pictures, the game under them stays as it is. A theme whose file has gone
// since the menu was made leaves the one shown.
void ChooseTheme(const CommandTargets& on, int command) {
    const QString theme = ThemeOfCommand(command);
    ThemeShelf& themes = on.app.Themes();
    if (themes.Shown() == theme) {
        return;
    }
    themes.Show(theme);
    // Success is judged by asking again which theme is shown. On failure the return comes before
    // WriteTheme, so the stored setting keeps its former value.
    if (themes.Shown() != theme) {
        qWarning("%s", qPrintable(themes.Error()));
        return;
    }
    WriteTheme(theme);
    on.view.SetLookNames(themes.LookNames(on.app.Module().Language()));
    on.view.ReloadPictures();
    ToolbarPictures().Dress(on.toolBar);
}

void SwitchSound(const CommandTargets& on, int) {
    GameSession& session = on.view.Session();
    session.SetSoundOn(!session.turn.soundOn);
    // Written from the session after the change, so the setting records the state actually in
    // force rather than the one asked for.
    WriteSoundEffectsOn(session.turn.soundOn);
}

void SwitchHints(const CommandTargets& on, int) {
    GameSession& session = on.view.Session();
    session.SetHintsOn(!session.turn.hintsOn);
    WriteHintsOn(session.turn.hintsOn);
    on.view.StateChanged();
}

void SwitchDesktopColours(const CommandTargets& on, int) {
    FramePalette& colours = on.app.Colours();
    // Apply() records its argument, so the next line stores the new value: with desktop colours
    // on, Apply(false) brings in the board's colours and false is written.
    colours.Apply(!colours.DesktopColours());
    WriteDesktopColoursOn(colours.DesktopColours());
}

void SwitchSymbols(const CommandTargets& on, int) {
    on.view.ShowSymbols(!on.view.SymbolsShown());
    WriteSymbolsOn(on.view.SymbolsShown());
}

void Undo(const CommandTargets& on, int) {
    on.view.Session().Undo();
    on.view.StateChanged();
}

// The module string numbered by text needs a %1 marker, where arg() puts the page.
void TellOfPage(const CommandTargets& on, int text, const QString& page) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    on.app.Module().String(text).arg(page), QMessageBox::Ok, &on.view);
    box.exec();
}

// The desktop shows the page when it can; a shipped page it cannot show opens in the game's
// own help window, and whatever stays unshown is said, never passed over.
void OpenPage(const CommandTargets& on, int command) {
    const QUrl address = PageAddress(on.app.Module(), command);
    if (address.isEmpty() || !address.isValid()) {
        // Takes the part between the first and second line breaks: "a\nb" gives "b", and a string
        // without a line break gives an empty name.
        const QString name = on.app.Module().String(command).section(u'\n', 1, 1);
        TellOfPage(on, lang::kPageMissing, QStringLiteral("\u201C%1\u201D").arg(name));
        return;
    }
    if (QDesktopServices::openUrl(address)) {
        return;
    }
    // Only a local file can fall back to the help window; a web address the desktop refuses goes
    // straight to the message.
    if (address.isLocalFile() && CHelpWindow::ShowPage(on.window, address.toLocalFile())) {
        return;
    }
    // PreferLocalFile shows a shipped page as a plain path instead of a file URL.
    TellOfPage(on, address.isLocalFile() ? lang::kPageMissing : lang::kPageNotOpened,
               address.toDisplayString(QUrl::PreferLocalFile));
}

void ShowHighScores(const CommandTargets& on, int) {
    on.scores.ShowHighScores();
}

void About(const CommandTargets& on, int) {
    ShowAbout(on);
}

void Quit(const CommandTargets& on, int) {
    // Closing the window sends it a close event, so its own closing work runs, which ending the
    // event loop directly would bypass.
    on.window.close();
}

void SwitchToolBar(const CommandTargets& on, int) {
    on.toolBar.setVisible(!on.toolBar.isVisible());
}

void SwitchStatusBar(const CommandTargets& on, int) {
    on.statusBar.setVisible(!on.statusBar.isVisible());
}

// --- check marks and enabling ---

CommandUi Plain(const CommandTargets&, int) {
    return CommandUi::Plain();
}

CommandUi LanguageCheck(const CommandTargets& on, int command) {
    // Compares with the chosen index, not the loaded module, so the mark moves as soon as a
    // language is picked.
    return CommandUi::Check(static_cast<int>(on.app.LanguageIndex()) == command - cmd::kEnglish);
}

CommandUi ThemeCheck(const CommandTargets& on, int command) {
    return CommandUi::Check(on.app.Themes().Shown() == ThemeOfCommand(command));
}

CommandUi PresetCheck(const CommandTargets& on, int command) {
    const std::optional<GamePreset> preset = PresetOfCommand(command);
    // The mark follows the type of the board in play, not the command last chosen. The test of
    // preset must come first, since an empty optional may not be dereferenced.
    return CommandUi::Check(preset && on.view.Session().board.gameType == preset->type);
}

CommandUi CustomCheck(const CommandTargets& on, int) {
    return CommandUi::Check(on.view.Session().board.gameType == GameType::Custom);
}

CommandUi SoundCheck(const CommandTargets& on, int) {
    return CommandUi::Check(on.view.Session().turn.soundOn);
}

// A hard game has no hints, whatever the setting.
CommandUi HintsCheck(const CommandTargets& on, int) {
    const GameSession& session = on.view.Session();
    // The setting itself is left alone, so the mark comes back in a game of another type if
    // hintsOn is still set.
    return CommandUi::Check(session.turn.hintsOn && session.board.gameType != GameType::Hard);
}

CommandUi DesktopColoursCheck(const CommandTargets& on, int) {
    return CommandUi::Check(on.app.Colours().DesktopColours());
}

CommandUi SymbolsCheck(const CommandTargets& on, int) {
    return CommandUi::Check(on.view.SymbolsShown());
}

CommandUi UndoEnabled(const CommandTargets& on, int) {
    return CommandUi{on.view.Session().CanUndo(), false, false};
}

// Visibility as the window will show it, also before the window is first shown.
CommandUi ToolBarCheck(const CommandTargets& on, int) {
    // isVisible() would also be false while the parent window is not yet shown; isHidden() tells
    // of the bar alone.
    return CommandUi::Check(!on.toolBar.isHidden());
}

CommandUi StatusBarCheck(const CommandTargets& on, int) {
    return CommandUi::Check(!on.statusBar.isHidden());
}

// Every command the program carries out.
constexpr CommandRow kRows[] = {
    {cmd::kNewGame, NewGame, Plain, false},
    {cmd::kSixKindsGame, StartPreset, PresetCheck, false, CommandChoice::GameType},
    {cmd::kStandardGame, StartPreset, PresetCheck, false, CommandChoice::GameType},
    {cmd::kHardGame, StartPreset, PresetCheck, false, CommandChoice::GameType},
    {cmd::kSmallGame, StartPreset, PresetCheck, false, CommandChoice::GameType},
    {cmd::kLargeGame, StartPreset, PresetCheck, false, CommandChoice::GameType},
    {cmd::kCustomGame, CustomGame, CustomCheck, true, CommandChoice::GameType},
    {cmd::kUndo, Undo, UndoEnabled, false},
    {cmd::kHighScores, ShowHighScores, Plain, true},
    {cmd::kSound, SwitchSound, SoundCheck, false},
    {cmd::kHints, SwitchHints, HintsCheck, false},
    {cmd::kSymbols, SwitchSymbols, SymbolsCheck, false},
    {cmd::kDesktopColours, SwitchDesktopColours, DesktopColoursCheck, false},
    {cmd::kEnglish, ChooseLanguage, LanguageCheck, false, CommandChoice::Language},
    {cmd::kGerman, ChooseLanguage, LanguageCheck, false, CommandChoice::Language},
    {cmd::kRussian, ChooseLanguage, LanguageCheck, false, CommandChoice::Language},
    {cmd::kFirstTheme + 0, ChooseTheme, ThemeCheck, false, CommandChoice::Theme},
    {cmd::kFirstTheme + 1, ChooseTheme, ThemeCheck, false, CommandChoice::Theme},
    {cmd::kFirstTheme + 2, ChooseTheme, ThemeCheck, false, CommandChoice::Theme},
    {cmd::kManual, OpenPage, Plain, true},
    {cmd::kWebSite, OpenPage, Plain, true},
    {cmd::kPictureCredits, OpenPage, Plain, true},
    {cmd::kMusicCredits, OpenPage, Plain, true},
    {cmd::kAbout, About, Plain, true},
    {cmd::kQuit, Quit, Plain, false},
    {cmd::kToolbar, SwitchToolBar, ToolBarCheck, false},
    {cmd::kStatusBar, SwitchStatusBar, StatusBarCheck, false},
};

const CommandRow* RowOf(int command) {
    // The first match wins, so a number may have only one row. The pointer stays valid because the
    // table is static.
    const auto row = std::find_if(std::begin(kRows), std::end(kRows),
                                  [command](const CommandRow& r) { return r.command == command; });
    return row == std::end(kRows) ? nullptr : row;
}

} // namespace

bool CommandSet::OnCommand(int command) {
    const CommandRow* row = RowOf(command);
    if (row == nullptr) {
        return false;
    }
    if (row->suspendsTick) {
        // Lives to the end of this block, so the tick rests for the whole action, including its
        // early returns; that is why the call stands in both branches.
        const TickSuspension suspended(on_.view);
        row->action(on_, command);
    } else {
        row->action(on_, command);
    }
    // Means that a row was found, not that the action achieved anything: a cancelled custom game
    // returns true as well.
    return true;
}

std::optional<CommandUi> CommandSet::OnUpdate(int command) const {
    const CommandRow* row = RowOf(command);
    if (row == nullptr) {
        return std::nullopt;
    }
    return row->ui(on_, command);
}

CommandChoice CommandSet::ChoiceOf(int command) {
    const CommandRow* row = RowOf(command);
    // Rows that leave out the last field also give None, so None alone does not show that a
    // command is unknown.
    return row == nullptr ? CommandChoice::None : row->choice;
}

void CommandSet::OnStartMessage() {
    const WaitCursor wait;
    if (IsFirstRun()) {
        ShowAbout(on_);
    }
    // exec() blocks, so on a first run the title is set only after the About box closes.
    on_.view.window()->setWindowTitle(on_.app.Module().String(lang::kWindowTitle));
}

} // namespace orvi
