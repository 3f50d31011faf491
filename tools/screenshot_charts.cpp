// screenshot_charts.cpp - renders the map window with one chart (an element's lines, the poles,
// the zones) and saves a PNG; with --export also writes the map through File, Export Map.
#include "chart_view.h"
#include "example_start.h"
#include "platform/image_control.h"
#include "platform/mask_edit.h"
#include "program_block.h"
#include "zelkori1.h"
#include "zelkori3.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The picture with a palette of at most 256 colours.
QImage Small(const QImage& image) {
    return image.convertToFormat(QImage::Format_Indexed8, Qt::AvoidDither);
}

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(
            stderr,
            "usage: %s MAP.png ELEMENT|none [--isogonic] [--poles] [--zones] [--slider YEAR] "
            "[--export FILE] [--print FILE.pdf]\n",
            argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const std::string element = argv[2];
    bool poles = false, zones = false, isogonic = false;
    QString exportPath, printPath;
    int sliderYear = 0;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--poles") == 0)
            poles = true;
        else if (std::strcmp(argv[i], "--zones") == 0)
            zones = true;
        else if (std::strcmp(argv[i], "--slider") == 0 && i + 1 < argc)
            sliderYear = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--export") == 0 && i + 1 < argc)
            exportPath = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--print") == 0 && i + 1 < argc)
            printPath = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--isogonic") == 0)
            isogonic = true;
    }
    QApplication application(argc, argv);
    if (!norvane::tools::StartAtExample())
        return 1;
    bool saved = false;
    QTimer::singleShot(0, [&] {
        if (QTest::qWaitForWindowExposed(Form3)) {
            const QSize around = Form3->size() - Form3->Image1->size();
            Form3->resize(QSize(976, 461) + around);
            norvane::TChartView* charts = Form3->Charts;
            if (element != "none")
                if (QAction* a = Form3->findChild<QAction*>(QStringLiteral("Chart_") +
                                                            QString::fromStdString(element)))
                    a->trigger();
            if (isogonic)
                Form3->IsogonicLines1->trigger();
            if (poles)
                charts->Poles->trigger();
            if (zones)
                charts->Zones->trigger();
            if (sliderYear != 0) {
                charts->TimeSlider->trigger();
                charts->Years->setValue(sliderYear);
            }
            for (int i = 0; i < 600 && (charts->Busy() || Form3->OverlayProgress->isVisible()); ++i)
                QTest::qWait(50);
            QApplication::processEvents();
            saved = !charts->Busy() && (path == QStringLiteral("/dev/null") ||
                                        Small(Form3->grab().toImage()).save(path, "PNG"));
            // The exported file, then the same file with a palette of its own, to keep the
            // README's pictures small.
            if (saved && !exportPath.isEmpty())
                saved = charts->ExportMap(exportPath, 1464, 692) &&
                        (!exportPath.endsWith(QStringLiteral(".png")) ||
                         Small(QImage(exportPath)).save(exportPath, "PNG"));
            // File, Print into a PDF file, without the print dialog.
            if (saved && !printPath.isEmpty())
                saved = charts->PrintMap(printPath);
        }
        Form3->Exit1->trigger();
    });
    Form1->SeeMap1->trigger();
    norvane::DestroyWindows();
    return saved ? 0 : 1;
}
