// first_window.cpp - start-up programs for whole-process timing (hyperfine): zelkori's main
// window shown as the program shows it (NORVANE_FIRST_WINDOW_ZELKORI: the steps of app/main.cpp)
// or an empty Qt window in a program that also links the library; each quits as soon as its
// window is up.
#include "zelkor.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#ifdef NORVANE_FIRST_WINDOW_ZELKORI
#include "platform/display_check.h"
#include "platform/platform_start.h"
#include "program_block.h"
#include "zelkori1.h"

#include <cstdio>
#endif

int main(int argc, char* argv[]) {
#ifdef NORVANE_FIRST_WINDOW_ZELKORI
    norvane::DisplayCheck display = norvane::CheckDisplay(argc, argv);
    if (display.Problem) {
        std::fprintf(stderr, "%s\n", display.Problem->c_str());
        return 1;
    }
    norvane::TPlatformStart start(display.Platforms);
    QApplication application(argc, argv);
    display.Held.reset();
    norvane::PrepareApplication();
    norvane::CreateWindows();
    Form1->show();
    QTimer::singleShot(0, &application, [&start] {
        start.End();
        QApplication::quit();
    });
    const int exitCode = QApplication::exec();
    norvane::DestroyWindows();
    return exitCode;
#else
    QApplication application(argc, argv);
    QWidget window;
    window.show();
    // The library linked and called, as a program that uses it would.
    TDateArg date{};
    TModelArg model{};
    volatile char status = ZELKORC(date, {}, {}, {}, model).Status;
    (void)status;
    QTimer::singleShot(0, &application, &QApplication::quit);
    return QApplication::exec();
#endif
}
