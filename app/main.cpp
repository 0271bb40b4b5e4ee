// Orvi 3D: a marble puzzle on a board of granite tiles.
#include "CMainFrame.h"
#include "COrviApp.h"
#include "ProfileLock.h"
#include "SettingsStore.h"
#include "SoundPlayer.h"
#include "TerminationWatcher.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A start on a profile another copy plays on: that copy comes to the front, or, when it does
// not answer, the player is told that the game runs already. No file of the profile is touched,
// and no theme is read: the answer needs only the module's words, and comes at once.
int LeaveToRunningCopy(orvi::COrviApp& app, orvi::ProfileLock& profile) {
    if (profile.AskHolderToShow() || app.Interrupted()) {
        return EXIT_SUCCESS;
    }
    if (!app.LoadLanguage()) {
        return app.Interrupted() ? EXIT_SUCCESS : app.ReportStartFailure();
    }
    return app.ReportAlreadyRunning();
}

} // namespace

int main(int argc, char* argv[]) {
    // The one argument looked at, for packagers and bug reports; it opens no window.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("orvi " ORVI_VERSION "\n", stdout);
        return 0;
    }
    orvi::COrviApp app(argc, argv);
    // Made before the window and gone after it, so that no signal can cut the saving short.
    // Until the window is up, a signal ends the start wherever it waits.
    orvi::TerminationWatcher watcher;
    orvi::ProfileLock profile(orvi::SettingsFolder());
    watcher.OnTerminate([&app, &profile] {
        app.Interrupt();
        profile.StopAsking();
    });
    if (!profile.Held()) {
        return LeaveToRunningCopy(app, profile);
    }
    profile.OnShowRequest([&app] { app.BringToFront(nullptr); });
    orvi::RemoveStaleTemporaries();
    if (!app.InitInstance()) {
        return app.Interrupted() ? EXIT_SUCCESS : app.ReportStartFailure();
    }

    orvi::SoundPlayer sound;
    orvi::CMainFrame frame(sound);
    profile.OnShowRequest([&app, &frame] { app.BringToFront(&frame); });
    // The start message may show the About box; a signal there closes it and the window.
    watcher.OnTerminate([&app, &frame] {
        app.Interrupt();
        frame.close();
    });
    watcher.OnAbruptExit([&frame] { frame.View().Session().SaveOnExit(); });
    app.Start(frame);
    if (app.Interrupted()) {
        watcher.OnAbruptExit(nullptr);
        return EXIT_SUCCESS;
    }
    watcher.OnTerminate([&frame] { frame.close(); });
    const int status = orvi::COrviApp::exec();
    // From here on the window saves the game as it goes.
    watcher.OnAbruptExit(nullptr);
    return status;
}
