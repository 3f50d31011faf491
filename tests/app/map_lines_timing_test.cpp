// map_lines_timing_test.cpp - when the map's lines are computed, over a recording stand-in
// library: only for a changed model, date or elevation, and with the pointer readout working
// while they are.
#include "app_test_support.h"
#include "fake_zelkorc.h"

#include "map_overlay.h"
#include "platform/image_control.h"
#include "platform/mask_edit.h"
#include "zelkori1.h"
#include "zelkori3.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace {

constexpr std::size_t kNodes = 361 * 175; // the map's grid: 1 degree, 87 S to 87 N

class LinesTiming : public apptest::ProgramFixture {
  protected:
    void SetUp() override {
        fakelib::Reset();
        ProgramFixture::SetUp();
        // The grid node by node through ZELKORC, so that the stand-in counts its computations
        // (the program computes it by the library's row engine, compute_overlay_test.cpp).
        Form3->LinesByLibraryRows = false;
        Form1->MaskEdit2->SetText(QStringLiteral("06/15/2025"));
        Form1->MaskEdit1->SetText(QStringLiteral("2025"));
        Form1->MaskEdit7->SetText(QStringLiteral("0"));
    }
    void TearDown() override {
        ProgramFixture::TearDown();
        fakelib::Reset();
    }

    static void WithMap(const std::function<void()>& whileShown) {
        ASSERT_TRUE(WithMapShown(whileShown));
    }

    // Opens the map, waits for its lines, and returns how many calls that made.
    static std::size_t CallsForOneShowing() {
        const std::size_t before = fakelib::Calls().size();
        bool progressShown = false;
        WithMap([&] {
            progressShown = Form3->OverlayProgress->isVisible();
            EXPECT_TRUE(WaitForLines());
        });
        EXPECT_EQ(progressShown, fakelib::Calls().size() > before);
        return fakelib::Calls().size() - before;
    }
};

TEST_F(LinesTiming, LinesAreComputedOnlyWhenTheModelTheDateOrTheElevationChange) {
    WithMap([] {
        Form3->IsogonicLines1->trigger();
        EXPECT_TRUE(WaitForLines());
    });
    ASSERT_TRUE(Form3->IsogonicLines1->isChecked());
    // The first showing with the lines on computed them, for the window's model, date, height.
    fakelib::Calls().clear();
    Form1->MaskEdit1->SetText(QStringLiteral("2020"));
    ASSERT_EQ(CallsForOneShowing(), kNodes);
    const fakelib::Call& first = fakelib::Calls().front();
    EXPECT_EQ(first.DateText, "06/15/2025");
    EXPECT_TRUE(QString::fromStdString(first.ModelPath).endsWith(QStringLiteral("IGRF2020.MD")));
    EXPECT_EQ(first.Latitude, 87);
    EXPECT_EQ(first.Longitude, -180);

    EXPECT_EQ(CallsForOneShowing(), 0u); // the same again
    Form1->MaskEdit2->SetText(QStringLiteral("06/16/2025"));
    EXPECT_EQ(CallsForOneShowing(), kNodes);
    Form1->MaskEdit7->SetText(QStringLiteral("12"));
    EXPECT_EQ(CallsForOneShowing(), kNodes);
    EXPECT_EQ(fakelib::Calls().back().Elevation, 12);
    EXPECT_EQ(CallsForOneShowing(), 0u);

    // The annual change needs only the records a year on.
    const std::size_t before = fakelib::Calls().size();
    WithMap([] {
        Form3->AnnualChangeLines1->trigger();
        EXPECT_TRUE(WaitForLines());
    });
    EXPECT_EQ(fakelib::Calls().size() - before, kNodes);
    EXPECT_EQ(fakelib::Calls().back().DateText, "06/16/2026");
}

TEST_F(LinesTiming, ThePointerReadoutWorksWhileTheLinesAreComputed) {
    // Calls from the computation wait at their first node until the test lets them go.
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    bool waiting = false;
    QThread* gui = QThread::currentThread();
    fakelib::OnCall() = [&] {
        if (QThread::currentThread() == gui)
            return;
        std::unique_lock lock(mutex);
        waiting = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
    };
    fakelib::NextResult() = fakelib::MakeResult('0', -14.27L, 1);
    WithMap([&] {
        Form3->IsogonicLines1->trigger();
        {
            std::unique_lock lock(mutex);
            ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return waiting; }));
        }
        EXPECT_TRUE(Form3->OverlayProgress->isVisible());
        EXPECT_EQ(Form3->OverlayProgress->value(), 0);
        EXPECT_TRUE(fakelib::Calls().empty());

        QTest::mouseMove(Form3->windowHandle(), Form3->Panel1->mapTo(Form3, QPoint(1, 1)));
        QTest::mouseMove(Form3->windowHandle(), Form3->Image1->mapTo(Form3, QPoint(0, 0)));
        EXPECT_EQ(Form3->Panel1->text(),
                  QString::fromUtf8("Lat. 85° 0.000' N    Lon. 180° 0.000' W    Var. 14.3°  W"));
        EXPECT_EQ(fakelib::Calls().size(), 1u);

        {
            std::lock_guard lock(mutex);
            released = true;
        }
        changed.notify_all();
        EXPECT_TRUE(WaitForLines());
    });
    EXPECT_EQ(fakelib::Calls().size(), 1 + kNodes);
}

TEST_F(LinesTiming, TurningBothItemsOffStopsTheComputationAndHidesTheLines) {
    // The stand-in answers in nanoseconds: a computation left to itself would finish while the
    // test's own thread waits for a processor on a loaded machine. Held to 50 us a node, a
    // computation takes seconds, and a stop still comes within a row.
    QThread* gui = QThread::currentThread();
    fakelib::OnCall() = [gui] {
        if (QThread::currentThread() != gui)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    };
    WithMap([] {
        Form3->IsogonicLines1->trigger();
        Form3->AnnualChangeLines1->trigger();
        EXPECT_TRUE(Form3->Overlay->isVisible());
        Form3->IsogonicLines1->trigger();
        EXPECT_TRUE(Form3->Overlay->isVisible()); // the annual change is still on
        Form3->AnnualChangeLines1->trigger();
        EXPECT_FALSE(Form3->Overlay->isVisible());
        EXPECT_FALSE(Form3->OverlayProgress->isVisible());
    });
    const std::size_t calls = fakelib::Calls().size();
    EXPECT_LT(calls, 2 * kNodes);
    QTest::qWait(50);
    EXPECT_EQ(fakelib::Calls().size(), calls); // nothing runs on
}

} // namespace
