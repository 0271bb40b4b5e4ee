// The client waits in a local event loop, which needs an application.
#include "TestRun.h"

#include <QCoreApplication>

// When a call is cut short (a redirect loop, a dropped connection), Qt Network leaves pieces of
// the request it is still tearing down in queued events that the program ends before
// delivering. They are Qt's own, so the sanitized suites leave them out of the leak report;
// the client's own objects are still checked.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6Network.so\nleak:libQt6Core.so\n";
}

namespace {

const orvi::test::TestRun kRun{orvi::test::TestRun::Application<QCoreApplication>()};

} // namespace
