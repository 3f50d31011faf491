// time_map_lines.cpp - times the map window's 1° declination lines from the menu click to painted.
#include "example_start.h"
#include "map_overlay.h"
#include "overlay_module.h"
#include "platform/mask_edit.h"
#include "program_block.h"
#include "zelkori1.h"
#include "zelkori3.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[]) {
    // --nodes: the grid through ZELKORC; --preloaded: the module opened on this thread before
    // the click; --wait MS: the click that many milliseconds after the map is on screen (200), the
    // lines module opening meanwhile on the lines' thread as the window starts it.
    bool byNodes = false, preloaded = false;
    int waitMs = 200;
    for (int i = 1; i < argc; ++i) {
        byNodes = byNodes || std::strcmp(argv[i], "--nodes") == 0;
        preloaded = preloaded || std::strcmp(argv[i], "--preloaded") == 0;
        if (std::strcmp(argv[i], "--wait") == 0 && i + 1 < argc)
            waitMs = std::atoi(argv[++i]);
    }
    QApplication application(argc, argv);
    if (!norvane::tools::StartAtExample())
        return 1;
    double seconds = -1;
    QTimer::singleShot(0, [&] {
        if (QTest::qWaitForWindowExposed(Form3)) {
            Form3->LinesByLibraryRows = !byNodes;
            if (preloaded) {
                const std::atomic<bool> cancel{true};
                norvane::ComputeOverlayInModule({}, cancel, {});
            }
            // Meanwhile, when the module's opening on the lines' thread is over.
            const auto shown = std::chrono::steady_clock::now();
            const auto since = [&shown] {
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - shown)
                    .count();
            };
            double readyAfter = -1;
            while (since() * 1000 < waitMs) {
                if (readyAfter < 0 &&
                    norvane::OverlayModuleNow() == norvane::OverlayModuleState::Ready)
                    readyAfter = since();
                QTest::qWait(1);
            }
            const bool ready = norvane::OverlayModuleNow() == norvane::OverlayModuleState::Ready;
            if (!preloaded && readyAfter >= 0)
                std::fprintf(stderr, "module open %.4f s after the map was on screen\n",
                             readyAfter);
            const auto start = std::chrono::steady_clock::now();
            Form3->IsogonicLines1->trigger();
            QApplication::processEvents();
            while (Form3->OverlayProgress->isVisible())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const auto computed = std::chrono::steady_clock::now();
            Form3->repaint();
            std::fprintf(stderr, "module open at the click: %s; computed %.4f\n",
                         ready ? "yes" : "no",
                         std::chrono::duration<double>(computed - start).count());
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        Form3->Exit1->trigger();
    });
    Form1->SeeMap1->trigger();
    norvane::DestroyWindows();
    std::printf("%.4f\n", seconds);
    return seconds < 0 ? 1 : 0;
}
