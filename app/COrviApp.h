#pragma once

#include "FramePalette.h"
#include "Language.h"
#include "LanguageModule.h"
#include "ThemeShelf.h"

#include <QApplication>
#include <QStringList>
#include <QTranslator>
#include <memory>

namespace orvi {

class CMainFrame;

// The application: the language the program runs in and the language module every menu,
// dialog and text is taken from, for the whole run, and the theme the game is shown in.
class COrviApp final : public QApplication {
    Q_OBJECT

public:
    // The application with its name, the desktop entry it belongs to and the board's fonts.
    COrviApp(int& argc, char** argv);
    ~COrviApp() override;

    // The running application.
    static COrviApp* Instance();

    // Start-up up to the frame: the language chooser on the first run, the language from the
    // settings and its module, with Qt's own texts in that language, and the theme from the
    // settings, or the first that can be shown. False when the program cannot run;
    // StartFailure() then says why.
    bool InitInstance();
    // The first half of InitInstance, up to the module: all a start on a profile that another
    // copy holds needs to say so, with no theme read.
    bool LoadLanguage();
    // The second half: the theme from the settings, or the first that can be shown.
    bool ShowTheme();
    // What stopped the start-up, in English (no module could tell it in another language).
    QString StartFailure() const { return startFailure_; }
    // Tells the player why the program cannot start: on standard error, and in a message box
    // when there is a display to show it on. Returns the program's exit status.
    int ReportStartFailure() const;
    // Tells the player, in the module's language, that the game already runs on this profile,
    // as ReportStartFailure tells a failure. Returns the program's exit status.
    int ReportAlreadyRunning() const;

    // Ends the start-up where it stands, as a signal to end the program does before the window
    // is up: the chooser or message box that is open closes, and the start goes no further.
    void Interrupt();
    // Whether Interrupt() came; the program then ends as a signal ends it once the game runs.
    bool Interrupted() const { return interrupted_; }
    // Brings the game to the front for a later start on the same profile: the main window, when
    // there is one, restored and raised, and whatever dialog is open above it.
    void BringToFront(QWidget* mainWindow);

    // The start message and the first showing of the frame: the About box when the first run
    // was not recorded, the window title from the module, then the frame on screen.
    void Start(CMainFrame& frame);

    // The language the program runs in, or runs in from the next start after a language command.
    Language LanguageIndex() const { return languageIndex_; }
    // Changes the language of the next start; the module in use stays.
    void SetLanguageIndex(Language language) { languageIndex_ = language; }
    // The colours of the window around the board, the desktop's or the board's.
    FramePalette& Colours() { return colours_; }
    // The loaded language module.
    const lang::LanguageModule& Module() const { return module_; }

    // The folders language modules are looked for in, in order.
    static QStringList ModuleFolders();
    // Replaces the folders modules are looked for in; for tests.
    void SetModuleFolders(QStringList folders) { moduleFolders_ = std::move(folders); }

    // The installed themes and the one shown.
    ThemeShelf& Themes() { return themes_; }
    const ThemeShelf& Themes() const { return themes_; }
    // The folders theme files are looked for in, in order.
    static QStringList ThemeFolders();

private:
    bool HasDisplay() const;
    int Report(const QString& text, int status) const;

    Language languageIndex_ = Language::English;
    FramePalette colours_{*this};
    lang::LanguageModule module_;
    ThemeShelf themes_{ThemeFolders()};
    std::unique_ptr<QTranslator> qtTexts_;
    QStringList moduleFolders_;
    QString startFailure_;
    bool interrupted_ = false;
};

} // namespace orvi
