// screenshot_main.cpp - renders the main window after one calculation (and its Field Details
// window) and saves PNGs.
#include "example_start.h"
#include "field_details.h"
#include "platform/mask_edit.h"
#include "program_block.h"
#include "zelkori1.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s MAIN.png [DETAILS.png]  (an empty name saves nothing)\n",
                     argv[0]);
        return 2;
    }
    QApplication application(argc, argv);

    // A fixed example: 15 June 2025 near Montreal, IGRF 2025.
    if (!norvane::tools::StartAtExample())
        return 1;
    Form1->MaskEdit3->SetText(QStringLiteral("45"));
    Form1->MaskEdit4->SetText(QStringLiteral("30.000"));
    Form1->MaskEdit5->SetText(QStringLiteral("073"));
    Form1->MaskEdit6->SetText(QStringLiteral("35.000"));
    Form1->RadioButton4->setChecked(true);
    Form1->Button1->click();
    QApplication::processEvents();

    const auto save = [](QWidget* window, const char* path) {
        return !*path || window->grab().save(QString::fromLocal8Bit(path), "PNG");
    };
    bool saved = save(Form1, argv[1]);
    if (saved && argc == 3) {
        // The window as File, Field Details opens it, shown without its modal loop.
        auto* details = new TFieldDetails(Form1);
        saved = details->Prepare(Form1->LastCalculation);
        if (saved) {
            details->show();
            saved = QTest::qWaitForWindowExposed(details) && save(details, argv[2]);
        }
    }
    norvane::DestroyWindows();
    return saved ? 0 : 1;
}
