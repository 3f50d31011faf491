// screenshot_details.cpp - renders the Field Details window after one calculation and saves it
// as a PNG.
#include "declination_diagram.h"
#include "field_details.h"
#include "platform/mask_edit.h"
#include "program_block.h"
#include "zelkori1.h"

#include <QApplication>
#include <QComboBox>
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
    norvane::PrepareApplication();
    norvane::CreateWindows();
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1)) {
        return 1;
    }

    // A fixed example: 15 June 2025 near Montreal, WMM 2025.
    Form1->MaskEdit2->SetText(QStringLiteral("06/15/2025"));
    Form1->ComboBox1->setCurrentIndex(1);
    Form1->MaskEdit1->SetText(QStringLiteral("2025"));
    Form1->MaskEdit3->SetText(QStringLiteral("45"));
    Form1->MaskEdit4->SetText(QStringLiteral("30.000"));
    Form1->MaskEdit5->SetText(QStringLiteral("073"));
    Form1->MaskEdit6->SetText(QStringLiteral("35.000"));
    Form1->RadioButton4->setChecked(true);
    Form1->Button1->click();
    QApplication::processEvents();

    // The window as Field Details opens it, shown without its modal loop.
    auto* details = new TFieldDetails(Form1);
    if (!details->Prepare(Form1->LastCalculation)) {
        return 1;
    }
    details->show();
    if (!QTest::qWaitForWindowExposed(details)) {
        return 1;
    }
    QApplication::processEvents();
    const bool saved = details->grab().save(QString::fromLocal8Bit(argv[1]), "PNG");
    norvane::DestroyWindows();
    return saved ? 0 : 1;
}
