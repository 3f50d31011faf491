// screenshot_map.cpp - renders the map window with a readout (and the About box) and saves PNGs.
#include "example_start.h"
#include "platform/image_control.h"
#include "platform/mask_edit.h"
#include "program_block.h"
#include "zelkori1.h"
#include "zelkori2.h"
#include "zelkori3.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// Saves a window's picture; an empty path saves nothing.
bool Save(QWidget* window, const char* path) {
    return !*path || window->grab().save(QString::fromLocal8Bit(path), "PNG");
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s MAP.png [ABOUT.png]\n", argv[0]);
        return 2;
    }
    const char* mapPath = argv[1];
    const char* aboutPath = argc == 3 ? argv[2] : "";
    QApplication application(argc, argv);

    // A fixed example: 15 June 2025, IGRF 2025, the pointer over Montreal.
    if (!norvane::tools::StartAtExample())
        return 1;
    bool saved = false;
    QTimer::singleShot(0, [&] {
        if (QTest::qWaitForWindowExposed(Form3)) {
            const QPoint montreal(187, 73); // 45.5 N, 73.6 W at the designed size
            QTest::mouseMove(Form3->windowHandle(), Form3->Image1->mapTo(Form3, montreal));
            QApplication::processEvents();
            saved = Save(Form3, mapPath);
        }
        Form3->Exit1->trigger();
    });
    Form1->SeeMap1->trigger();

    if (saved && *aboutPath) {
        QTimer::singleShot(0, [&] {
            saved = QTest::qWaitForWindowExposed(AboutBox) && Save(AboutBox, aboutPath);
            AboutBox->accept();
        });
        Form1->About1->trigger();
    }
    norvane::DestroyWindows();
    return saved ? 0 : 1;
}
