// Dialogs are real widgets, so the tests run inside a widget application. Listing the tests at
// build time runs this program without a display too.
#include "TestRun.h"

#include <QApplication>

namespace {

using orvi::test::TestRun;

const TestRun kRun{TestRun::DefaultEnvironment("QT_QPA_PLATFORM", "offscreen"),
                   TestRun::Application<QApplication>()};

} // namespace
