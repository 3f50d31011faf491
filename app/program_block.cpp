// program_block.cpp - the program's start-up steps: its identity and its three windows in order.
#include "program_block.h"

#include "platform/application_style.h"
#include "platform/builtin_image.h"
#include "platform/create_form.h"
#include "platform/program_settings.h"
#include "zelkori1.h"
#include "zelkori2.h"
#include "zelkori3.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

namespace norvane {

void PrepareApplication() {
    LoadProgramSettings();
    // The title goes in as the application's name, not as its display name: the desktop platforms
    // append a display name to every window caption, so that "Error" would read "Error - Norvane",
    // while each window and message box carries exactly its own caption. The display name still
    // reads "Norvane", falling back to the name, for the general error report.
    QApplication::setApplicationName(QStringLiteral("Norvane"));
    // The launcher entry the desktop matches to the program's windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("norvane"));
    UseApplicationStyle();
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(ReadBuiltInImage(QStringLiteral(":/MAINICON.xpm"), "xpm"))));
}

void CreateWindows() {
    CreateForm(Form1);
    CreateForm(AboutBox);
    CreateForm(Form3);
}

void DestroyWindows() {
    delete Form3;
    Form3 = nullptr;
    delete AboutBox;
    AboutBox = nullptr;
    delete Form1;
    Form1 = nullptr;
}

} // namespace norvane
