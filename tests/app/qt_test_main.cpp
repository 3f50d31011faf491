// qt_test_main.cpp - main() of the program's tests: a QApplication, the program's settings,
// GoogleTest.
#include "platform/program_settings.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Norvane"));
    QApplication::setQuitOnLastWindowClosed(false);
    norvane::LoadProgramSettings();
    return RUN_ALL_TESTS();
}
