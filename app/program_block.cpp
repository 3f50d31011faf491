// program_block.cpp - the program's start-up steps: its identity and its three windows in order.
#include "program_block.h"

#include "platform/application_style.h"
#include "platform/builtin_image.h"
#include "platform/create_form.h"
#include "platform/display_check.h"
#include "platform/enter_presses_button.h"
#include "platform/platform_start.h"
#include "platform/program_settings.h"
#include "zelkori1.h"
#include "zelkori2.h"
#include "zelkori3.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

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
    InstallEnterPressesButton();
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

int RunProgram(int argc, char* argv[], bool quitOnceShown) {
    // Without a usable display Qt would abort or wait for ever; say what is missing instead.
    DisplayCheck display = CheckDisplay(argc, argv);
    if (display.Problem) {
        std::fprintf(stderr, "%s\n", display.Problem->c_str());
        return 1;
    }
    // A platform that still cannot start is reported in one line too, until the main window is
    // up and the first events are through.
    TPlatformStart start(display.Platforms);
    QApplication application(argc, argv);
    display.Held.reset(); // Qt holds its own connection now
    PrepareApplication();
    CreateWindows();

    Form1->show();
    QTimer::singleShot(0, &application, [&start, quitOnceShown] {
        start.End();
        if (quitOnceShown)
            QApplication::quit();
    });
    const int exitCode = QApplication::exec();

    DestroyWindows();
    return exitCode;
}

} // namespace norvane
