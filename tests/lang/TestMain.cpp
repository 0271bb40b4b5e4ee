#include <QApplication>
#include <gtest/gtest.h>

// Dialogs are real widgets, so the tests run inside a widget application.
int main(int argc, char** argv) {
    // Listing the tests at build time runs this program without a display too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
