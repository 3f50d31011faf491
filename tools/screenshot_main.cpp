// screenshot_main.cpp - renders the main window after one calculation and saves it as a PNG.
#include "platform/create_form.h"
#include "platform/mask_edit.h"
#include "platform/program_settings.h"
#include "zelkori1.h"
#include "zelkori2.h"
#include "zelkori3.h"

#include <QApplication>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    norvane::LoadProgramSettings();
    QApplication::setApplicationDisplayName(QStringLiteral("Norvane"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON.xpm")));
    norvane::CreateForm(Form1);
    norvane::CreateForm(AboutBox);
    norvane::CreateForm(Form3);
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1)) {
        return 1;
    }

    // A fixed example: 15 June 2025 near Montreal, IGRF 2025.
    Form1->MaskEdit2->SetText(QStringLiteral("06/15/2025"));
    Form1->MaskEdit1->SetText(QStringLiteral("2025"));
    Form1->MaskEdit3->SetText(QStringLiteral("45"));
    Form1->MaskEdit4->SetText(QStringLiteral("30.000"));
    Form1->MaskEdit5->SetText(QStringLiteral("073"));
    Form1->MaskEdit6->SetText(QStringLiteral("35.000"));
    Form1->RadioButton4->setChecked(true);
    Form1->Button1->click();
    QApplication::processEvents();

    const bool saved = Form1->grab().save(QString::fromLocal8Bit(argv[1]), "PNG");
    delete Form3;
    delete AboutBox;
    delete Form1;
    return saved ? 0 : 1;
}
