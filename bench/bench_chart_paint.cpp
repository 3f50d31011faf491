// bench_chart_paint.cpp - the map's charts painted as the window paints them: the most vertices
// a chart may have (kChartVertexBudget, D at its least interval over IGRF 2025 and F's lines at
// theirs) on a picture of a large map window, antialiased.
#include "chart_budget.h"
#include "chart_compute.h"
#include "chart_painting.h"
#include "real48.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

using namespace norvane;

std::shared_ptr<ChartLayers> Layers(ChartElement element) {
    ChartRequest r;
    r.Input = OverlayInput{NORVANE_MODELS_DIR "/IGRF2025.MD", "06/15/2025", Store(0.0L), {}};
    r.Element = element;
    r.Interval = ChartIntervalRange(element).Least;
    r.Later = RateDate{"06/15/2026", 365.0 / 365.25};
    r.Jobs = 4;
    const std::atomic<bool> cancel{false};
    return ComputeChart(r, cancel);
}

void Paint(benchmark::State& state, ChartElement element) {
    const auto layers = Layers(element);
    QImage image(1900, 900, QImage::Format_ARGB32_Premultiplied);
    long long vertices = 0;
    for (const auto& line : layers->Lines)
        vertices += static_cast<long long>(line.Points.size());
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        const auto labels =
            PaintChart(painter, *layers, {QSizeF(image.size()), QRectF(image.rect()), QFont()});
        benchmark::DoNotOptimize(labels);
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}

void BM_PaintDeclinationAtItsLeastInterval(benchmark::State& state) {
    Paint(state, ChartElement::D);
}
void BM_PaintTotalIntensityAtItsLeastInterval(benchmark::State& state) {
    Paint(state, ChartElement::F);
}

BENCHMARK(BM_PaintDeclinationAtItsLeastInterval)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintTotalIntensityAtItsLeastInterval)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
