// The test programs' entry: the whole run lives in a sandboxed home, so even a test that forgets
// its own sandbox never reaches the real settings file or profile.

#include "SettingsSandbox.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const orvi::test::SettingsSandbox processSandbox;
    return RUN_ALL_TESTS();
}
