// main.cpp - the program block: the application title, the three windows in order, the message
// loop.
#include "platform/display_check.h"
#include "program_block.h"
#include "zelkori1.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    // Without a display Qt would abort; say what is missing instead.
    if (const auto problem = norvane::DisplayProblem(argc, argv)) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 1;
    }
    QApplication application(argc, argv);
    norvane::PrepareApplication();
    norvane::CreateWindows();

    Form1->show();
    const int exitCode = QApplication::exec();

    norvane::DestroyWindows();
    return exitCode;
}
