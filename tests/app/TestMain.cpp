// The application tests' entry: one COrviApp for the whole run, on the offscreen platform, in a
// sandboxed home so that no real settings file or profile is ever touched.
#include "COrviApp.h"
#include "SettingsSandbox.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    const orvi::test::SettingsSandbox processSandbox;
    orvi::COrviApp app(argc, argv);
    return RUN_ALL_TESTS();
}
