// The test programs' entry: the dialogs are real widgets, and the whole run lives in a
// sandboxed home, so no test reaches the real settings file.

#include "SettingsSandbox.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Listing the tests at build time runs this program without a display too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const orvi::test::SettingsSandbox processSandbox;
    return RUN_ALL_TESTS();
}
