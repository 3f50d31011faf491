// main.cpp - the program block: the application title, the three windows in order, the message
// loop.
#include "program_block.h"
#include "zelkori1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    norvane::PrepareApplication();
    norvane::CreateWindows();

    Form1->show();
    const int exitCode = QApplication::exec();

    norvane::DestroyWindows();
    return exitCode;
}
