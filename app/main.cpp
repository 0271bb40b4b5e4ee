// Orvi 3D: a marble puzzle on a board of granite tiles.
#include "CChildView.h"
#include "GameWindow.h"
#include "SoundPlayer.h"
#include "SpriteCache.h"
#include "TerminationWatcher.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvi"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvi 3D"));
    orvi::InstallFontSubstitutes();

    orvi::SoundPlayer sound;
    orvi::GameWindow window(sound);
    orvi::TerminationWatcher watcher([&window] { window.close(); });
    window.show();
    return QApplication::exec();
}
