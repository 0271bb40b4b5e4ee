// Orvi 3D: a marble puzzle on a board of granite tiles.
#include "CMainFrame.h"
#include "COrviApp.h"
#include "SettingsStore.h"
#include "SoundPlayer.h"
#include "TerminationWatcher.h"

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    // The one argument looked at, for packagers and bug reports; it opens no window.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("orvi " ORVI_VERSION "\n", stdout);
        return 0;
    }
    orvi::COrviApp app(argc, argv);
    // Made before the window and gone after it, so that no signal can cut the saving short.
    orvi::TerminationWatcher watcher;
    orvi::RemoveStaleTemporaries();
    if (!app.InitInstance()) {
        return app.ReportStartFailure();
    }

    orvi::SoundPlayer sound;
    orvi::CMainFrame frame(sound);
    watcher.OnTerminate([&frame] { frame.close(); });
    watcher.OnAbruptExit([&frame] { frame.View().Session().SaveOnExit(); });
    app.Start(frame);
    const int status = orvi::COrviApp::exec();
    // From here on the window saves the game as it goes.
    watcher.OnAbruptExit(nullptr);
    return status;
}
