// overlay_module_test.cpp - the map's lines and charts asked of zelkori-lines.so by a program
// whose directory holds no such module: no crash, no lines, and the reason in the legend.
#include "overlay_module.h"

#include "app_test_support.h"
#include "map_overlay.h"
#include "platform/image_control.h"
#include "zelkori1.h"
#include "zelkori3.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace norvane;

// This test program is built into a directory of its own, without the module beside it.
TEST(OverlayModule, MissingItGivesNoLinesAndSaysWhy) {
    OverlayRequest request;
    request.Input = {"/nowhere/IGRF2025.MD", "06/15/2025", Real48{}, {}};
    request.AnnualChange = true;
    request.Engine = LibraryEvaluators;
    std::atomic<bool> cancel{false};
    const auto layers = ComputeOverlayInModule(request, cancel, {});
    ASSERT_TRUE(layers);
    EXPECT_TRUE(layers->Isogonic.empty());
    EXPECT_TRUE(layers->HasAnnualChange);
    EXPECT_EQ(layers->Problem.rfind("the map's lines need ", 0), 0u) << layers->Problem;
    EXPECT_NE(layers->Problem.find("zelkori-lines.so: "), std::string::npos) << layers->Problem;

    ChartRequest chart;
    chart.Input = request.Input;
    const auto charts = ComputeChartInModule(chart, cancel);
    ASSERT_TRUE(charts);
    EXPECT_TRUE(charts->Lines.empty());
    EXPECT_EQ(charts->Problem, layers->Problem);
}

class MissingModuleMap : public apptest::ProgramFixture {};

TEST_F(MissingModuleMap, TheLegendSaysWhyThereAreNoLines) {
    ASSERT_TRUE(WithMapShown([] {
        // The map's own attempt at opening the module, once it is painted, is over before the
        // lines are asked for.
        for (int i = 0; i < 3000 && OverlayModuleNow() != OverlayModuleState::Ready; ++i)
            QTest::qWait(10);
        ASSERT_EQ(OverlayModuleNow(), OverlayModuleState::Ready);
        Form3->IsogonicLines1->trigger();
        ASSERT_TRUE(WaitForLines());
        EXPECT_TRUE(Form3->Overlay->Labels().empty());
        // The reason names the module's whole path; the map's own size shows it, wrapped
        // within half the picture's width.
        ASSERT_TRUE(Form3->Overlay->Legend->isVisible());
        EXPECT_LE(Form3->Overlay->Legend->width() + 8, Form3->Overlay->width() / 2 + 1);
        QTextDocument legend;
        legend.setHtml(Form3->Overlay->Legend->text());
        const QString text = legend.toPlainText();
        EXPECT_TRUE(text.contains(QStringLiteral("No lines: the map's lines need ")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("zelkori-lines.so: "))) << text.toStdString();
    }));
}

} // namespace
