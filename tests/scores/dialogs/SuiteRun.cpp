// The dialogs are real widgets, and the whole run lives in a sandboxed home, so no test reaches
// the real settings file. Listing the tests at build time runs this program without a display
// too.
#include "SettingsSandbox.h"
#include "TestRun.h"

#include <QApplication>

namespace {

using orvi::test::TestRun;

const TestRun kRun{TestRun::DefaultEnvironment("QT_QPA_PLATFORM", "offscreen"),
                   TestRun::Application<QApplication>(),
                   TestRun::Keeping<orvi::test::SettingsSandbox>()};

} // namespace
