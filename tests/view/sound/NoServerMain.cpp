#include <QCoreApplication>
#include <gtest/gtest.h>

// These tests are about the player with no sound server to talk to, as on the build machines,
// so they send the sound system to an address where no server can be, before it first looks.
int main(int argc, char** argv) {
    qputenv("PULSE_SERVER", "unix:/nonexistent/orvi-no-sound-server");
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
