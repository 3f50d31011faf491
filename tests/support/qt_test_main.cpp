// qt_test_main.cpp - main() of the program's tests: a QApplication set up as the program's,
// GoogleTest.
#include "program_block.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    norvane::PrepareApplication(); // the program's own title, icon and regional settings
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
