// main.cpp - the program block: the application title, the three windows in order, the message
// loop.
#include "platform/display_check.h"
#include "platform/platform_start.h"
#include "program_block.h"
#include "zelkori1.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    // Without a usable display Qt would abort or wait for ever; say what is missing instead.
    norvane::DisplayCheck display = norvane::CheckDisplay(argc, argv);
    if (display.Problem) {
        std::fprintf(stderr, "%s\n", display.Problem->c_str());
        return 1;
    }
    // A platform that still cannot start is reported in one line too, until the main window is
    // up and the first events are through.
    norvane::TPlatformStart start(display.Platforms);
    QApplication application(argc, argv);
    display.Held.reset(); // Qt holds its own connection now
    norvane::PrepareApplication();
    norvane::CreateWindows();

    Form1->show();
    QTimer::singleShot(0, &application, [&start] { start.End(); });
    const int exitCode = QApplication::exec();

    norvane::DestroyWindows();
    return exitCode;
}
