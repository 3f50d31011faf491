// main.cpp - the program block: the application title, the three windows in order, the message
// loop.
#include "platform/create_form.h"
#include "platform/program_settings.h"
#include "zelkori1.h"
#include "zelkori2.h"
#include "zelkori3.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    norvane::LoadProgramSettings();
    QApplication::setApplicationDisplayName(QStringLiteral("Norvane"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON.xpm")));

    norvane::CreateForm(Form1);
    norvane::CreateForm(AboutBox);
    norvane::CreateForm(Form3);

    Form1->show();
    const int exitCode = QApplication::exec();

    delete Form3;
    delete AboutBox;
    delete Form1;
    return exitCode;
}
