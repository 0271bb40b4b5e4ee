// Dialogs are real widgets, so the tests run inside a widget application. Listing the tests at
// build time runs this program without a display too. The board is drawn in the first theme.
#include "ShownTheme.h"
#include "TestRun.h"

#include <QApplication>

namespace {

using orvi::test::TestRun;

const TestRun kRun{TestRun::DefaultEnvironment("QT_QPA_PLATFORM", "offscreen"),
                   TestRun::Application<QApplication>(),
                   TestRun::Keeping<orvi::test::ShownTheme>()};

} // namespace
