// Orvi 3D: a marble puzzle on a board of granite tiles.
#include "CMainFrame.h"
#include "COrviApp.h"
#include "SoundPlayer.h"
#include "TerminationWatcher.h"

int main(int argc, char* argv[]) {
    orvi::COrviApp app(argc, argv);
    if (!app.InitInstance()) {
        return app.ReportStartFailure();
    }

    orvi::SoundPlayer sound;
    orvi::CMainFrame frame(sound);
    orvi::TerminationWatcher watcher([&frame] { frame.close(); });
    app.Start(frame);
    return orvi::COrviApp::exec();
}
