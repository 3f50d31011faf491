// screenshot_isogonic.cpp - renders the map window with its isogonic lines and saves a PNG.
#include "example_start.h"
#include "map_overlay.h"
#include "platform/image_control.h"
#include "platform/mask_edit.h"
#include "program_block.h"
#include "zelkori1.h"
#include "zelkori3.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s MAP.png [--annual-change]\n", argv[0]);
        return 2;
    }
    const char* path = argv[1];
    const bool annualChange = argc == 3 && std::strcmp(argv[2], "--annual-change") == 0;
    QApplication application(argc, argv);

    // A fixed example: 15 June 2025, IGRF 2025, a picture of 976 x 461 pixels.
    if (!norvane::tools::StartAtExample())
        return 1;
    bool saved = false;
    QTimer::singleShot(0, [&] {
        if (QTest::qWaitForWindowExposed(Form3)) {
            const QSize around = Form3->size() - Form3->Image1->size();
            Form3->resize(QSize(976, 461) + around);
            Form3->IsogonicLines1->trigger();
            if (annualChange)
                Form3->AnnualChangeLines1->trigger();
            for (int i = 0; i < 600 && Form3->OverlayProgress->isVisible(); ++i)
                QTest::qWait(50);
            const QPoint montreal(292, 106); // 45.5 N, 73.6 W
            QTest::mouseMove(Form3->windowHandle(), Form3->Image1->mapTo(Form3, montreal));
            QApplication::processEvents();
            saved = !Form3->OverlayProgress->isVisible() &&
                    Form3->grab().save(QString::fromLocal8Bit(path), "PNG");
        }
        Form3->Exit1->trigger();
    });
    Form1->SeeMap1->trigger();
    norvane::DestroyWindows();
    return saved ? 0 : 1;
}
