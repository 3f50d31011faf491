// first_window.cpp - start-up programs for whole-process timing (hyperfine): zelkori's main
// window shown as the program shows it (NORVANE_FIRST_WINDOW_ZELKORI: the program's own RunProgram)
// or an empty Qt window in a program that also links the library; each quits as soon as its
// window is up.
#include "zelkor.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#ifdef NORVANE_FIRST_WINDOW_ZELKORI
#include "program_block.h"
#endif

int main(int argc, char* argv[]) {
#ifdef NORVANE_FIRST_WINDOW_ZELKORI
    return norvane::RunProgram(argc, argv, true);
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
