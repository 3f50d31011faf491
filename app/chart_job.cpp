// chart_job.cpp - the map's charts computed on a thread of their own: one request under a lock,
// restarted by a newer one, never waited for by the window.
#include "chart_job.h"

#include "overlay_module.h"

#include <QMutexLocker>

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
    {
        QMutexLocker lock(&Mutex);
        Abort = true;
        Cancel = true;
        Waiting.wakeOne();
    }
    wait();
}

void TChartJob::Request(const ChartRequest& request) {
    Wanted = request;
    Busy = true;
    QMutexLocker lock(&Mutex);
    Pending = request;
    PendingGeneration = ++Generation;
    HasPending = true;
    Cancel = true; // what runs stops at its next look
    if (!isRunning())
        start(LowPriority);
    else
        Waiting.wakeOne();
}

void TChartJob::Drop() {
    Busy = false;
    ++Generation;
    QMutexLocker lock(&Mutex);
    HasPending = false;
    Cancel = true;
}

void TChartJob::run() {
    for (;;) {
        ChartRequest request;
        unsigned generation = 0;
        {
            QMutexLocker lock(&Mutex);
            while (!HasPending && !Abort)
                Waiting.wait(&Mutex);
            if (Abort)
                return;
            request = std::move(Pending);
            generation = PendingGeneration;
            HasPending = false;
            Cancel = false;
        }
        std::shared_ptr<ChartLayers> layers;
        try {
            layers = ComputeChartInModule(request, Cancel, [this](int percent) {
                if (!Cancel)
                    emit progressed(percent);
            });
        } catch (const std::exception& e) {
            layers = std::make_shared<ChartLayers>();
            layers->Request = request;
            layers->Problem = std::string("the charts could not be computed: ") + e.what();
        }
        if (layers && !Cancel)
            emit computed(layers, generation);
    }
}

} // namespace norvane
