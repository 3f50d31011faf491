// chart_job.cpp - the map's charts computed on a thread of their own: one request under a lock,
// restarted by a newer one, never waited for by the window.
#include "chart_job.h"

#include "overlay_module.h"

#include <exception>

namespace norvane {

TChartJob::TChartJob(QObject* parent) : QThread(parent) {
    // Emitted on the computing thread, delivered on the owner's; a result whose generation is
    // not the last request's is stale.
    connect(this, &TChartJob::computed, this,
            [this](std::shared_ptr<const ChartLayers> layers, unsigned generation) {
                if (!Busy || generation != Generation)
                    return;
                Busy = false;
                emit finished(std::move(layers));
            });
}

TChartJob::~TChartJob() {
    Shared.End();
    wait();
}

void TChartJob::Request(const ChartRequest& request) {
    Wanted = request;
    Busy = true;
    Shared.Post(request, ++Generation); // what runs stops at its next look
    if (!isRunning())
        start(LowPriority);
}

void TChartJob::Drop() {
    Busy = false;
    ++Generation;
    Shared.Drop();
}

void TChartJob::run() {
    while (auto taken = Shared.Take()) {
        const ChartRequest& request = taken->Value;
        std::shared_ptr<ChartLayers> layers;
        try {
            layers = ComputeChartInModule(request, Shared.Cancel, [this](int percent) {
                if (!Shared.Cancel)
                    emit progressed(percent);
            });
        } catch (const std::exception& e) {
            layers = std::make_shared<ChartLayers>();
            layers->Request = request;
            layers->Problem = std::string("the charts could not be computed: ") + e.what();
        }
        if (Shared.Done() && layers)
            emit computed(layers, taken->Generation);
    }
}

} // namespace norvane
