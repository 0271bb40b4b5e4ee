#include "COrviApp.h"

#include "CLanguageDlg.h"
#include "CMainFrame.h"
#include "GameSettings.h"
#include "ModuleIds.h"
#include "QtTranslations.h"
#include "SpriteCache.h"

#include <QDir>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

#ifndef ORVI_LANG_RELATIVE_DIR
#define ORVI_LANG_RELATIVE_DIR "../share/orvi3d/lang"
#endif
#ifndef ORVI_THEME_RELATIVE_DIR
#define ORVI_THEME_RELATIVE_DIR "../share/orvi3d/themes"
#endif
#ifndef ORVI_THEME_DIR
#define ORVI_THEME_DIR "/usr/share/orvi3d/themes"
#endif

namespace orvi {

namespace {

// Platforms that draw nowhere a person could see a message box.
bool IsHeadless(const QString& platform) {
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

} // namespace

COrviApp::COrviApp(int& argc, char** argv)
    : QApplication(argc, argv), moduleFolders_(ModuleFolders()) {
    setApplicationName(QStringLiteral("orvi"));
    setApplicationDisplayName(QStringLiteral("Orvi 3D"));
    setDesktopFileName(QStringLiteral(ORVI_APP_ID));
    // The game view has a window of its own on X; the menu, toolbar and status bar beside it
    // need none.
    setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    InstallFontSubstitutes();
}

COrviApp::~COrviApp() {
    if (qtTexts_) {
        removeTranslator(qtTexts_.get());
    }
}

COrviApp* COrviApp::Instance() {
    return qobject_cast<COrviApp*>(QCoreApplication::instance());
}

QStringList COrviApp::ModuleFolders() {
    // An installed program finds its modules relative to itself, wherever it was installed to.
    QStringList folders = {applicationDirPath(),
                           QDir(applicationDirPath()).absoluteFilePath(ORVI_LANG_RELATIVE_DIR)};
    for (const QString& folder : lang::LanguageModule::SearchFolders()) {
        if (!folders.contains(folder)) {
            folders.append(folder);
        }
    }
    return folders;
}

// As the modules: beside the program in the build, relative to it once installed, and at the
// full path the build installs them to as a last resort.
QStringList COrviApp::ThemeFolders() {
    QStringList folders = {applicationDirPath(),
                           QDir(applicationDirPath()).absoluteFilePath(ORVI_THEME_RELATIVE_DIR),
                           QStringLiteral(ORVI_THEME_DIR)};
    folders.removeDuplicates();
    return folders;
}

bool COrviApp::InitInstance() {
    return LoadLanguage() && ShowTheme();
}

bool COrviApp::LoadLanguage() {
    startFailure_.clear();
    colours_.Apply(ReadDesktopColoursOn());
    if (IsFirstRun()) {
        CLanguageDlg chooser;
        chooser.exec();
        if (interrupted_) {
            return false;
        }
    }
    languageIndex_ = ReadLanguage();
    const QString name = QString::fromLatin1(lang::kModuleNames[static_cast<int>(languageIndex_)]);
    if (!module_.Load(name, moduleFolders_)) {
        startFailure_ = QStringLiteral("Orvi 3D cannot start without its language module %1. %2")
                            .arg(name, module_.Error());
        return false;
    }
    qtTexts_ = lang::LoadQtTranslations(module_.Language());
    if (qtTexts_) {
        installTranslator(qtTexts_.get());
    }
    return true;
}

bool COrviApp::ShowTheme() {
    startFailure_.clear();
    themes_.Hide();
    if (!themes_.Show(ReadTheme())) {
        startFailure_ =
            QStringLiteral("Orvi 3D cannot start without a theme to show the game in. %1")
                .arg(themes_.Error());
        return false;
    }
    return true;
}

bool COrviApp::HasDisplay() const {
    return !IsHeadless(platformName());
}

int COrviApp::ReportStartFailure() const {
    return Report(startFailure_, EXIT_FAILURE);
}

int COrviApp::ReportAlreadyRunning() const {
    return Report(module_.String(lang::kAlreadyRunning), EXIT_FAILURE);
}

// A signal while the message is open ends the program as a signal ends it anywhere else.
int COrviApp::Report(const QString& text, int status) const {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    if (HasDisplay()) {
        QMessageBox::critical(nullptr, applicationDisplayName(), text);
    }
    return interrupted_ ? EXIT_SUCCESS : status;
}

void COrviApp::Interrupt() {
    interrupted_ = true;
    for (QWidget* window : topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) {
            dialog->reject();
        }
    }
}

void COrviApp::BringToFront(QWidget* mainWindow) {
    if (mainWindow != nullptr) {
        mainWindow->setWindowState(mainWindow->windowState() & ~Qt::WindowMinimized);
        mainWindow->show();
        mainWindow->raise();
        mainWindow->activateWindow();
    }
    if (QWidget* dialog = activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
    }
}

void COrviApp::Start(CMainFrame& frame) {
    frame.SendStartMessage();
    frame.show();
}

} // namespace orvi
