// The test programs' entry: the client waits in a local event loop, which needs an application.

#include <QCoreApplication>
#include <gtest/gtest.h>

// When a call is cut short (a redirect loop, a dropped connection), Qt Network leaves pieces of
// the request it is still tearing down in queued events that the program ends before
// delivering. They are Qt's own, so the sanitized suites leave them out of the leak report;
// the client's own objects are still checked.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6Network.so\nleak:libQt6Core.so\n";
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
