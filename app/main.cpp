// Orvi 3D: a marble puzzle on a board of granite tiles.
#include "CChildView.h"
#include "GameWindow.h"
#include "SettingsStore.h"
#include "SoundPlayer.h"
#include "SpriteCache.h"
#include "TerminationWatcher.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvi"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvi 3D"));
    orvi::InstallFontSubstitutes();
    orvi::TerminationWatcher watcher;
    orvi::RemoveStaleTemporaries();

    orvi::SoundPlayer sound;
    orvi::GameWindow window(sound);
    watcher.OnTerminate([&window] { window.close(); });
    watcher.OnAbruptExit([&window] { window.View().Session().SaveOnExit(); });
    window.show();
    const int status = QApplication::exec();
    // From here on the window saves the game as it goes.
    watcher.OnAbruptExit(nullptr);
    return status;
}
