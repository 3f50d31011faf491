// overlay_job.cpp - the map's lines computed on a thread of their own: one request call, one result
// signal.
#include "overlay_job.h"

#include "overlay_module.h"

#include <QMutexLocker>

#include <exception>

namespace norvane {

TOverlayJob::TOverlayJob(QObject* parent) : QThread(parent) {
    // Emitted on the computing thread, delivered on the owner's.
    connect(this, &TOverlayJob::computed, this,
            [this](std::shared_ptr<const OverlayLayers> layers) { Computed(layers); });
}

TOverlayJob::~TOverlayJob() {
    {
        QMutexLocker lock(&Mutex);
        Abort = true;
        Cancel = true;
        Waiting.wakeOne();
    }
    wait();
}

void TOverlayJob::Request(OverlayRequest request) {
    Wanted = request;
    Wanted.Base.reset();
    Busy = true;
    QMutexLocker lock(&Mutex);
    Pending = std::move(request);
    HasPending = true;
    Cancel = true; // the running computation, if any, stops at its next row
    if (!isRunning())
        start(LowPriority);
    else
        Waiting.wakeOne();
}

void TOverlayJob::OpenModuleAhead() {
    QMutexLocker lock(&Mutex);
    if (!isRunning() && !Abort)
        start(LowPriority);
}

void TOverlayJob::Stop() {
    Busy = false;
    QMutexLocker lock(&Mutex);
    HasPending = false;
    Pending = {};
    Cancel = true;
    while (Computing)
        Stopped.wait(&Mutex);
}

void TOverlayJob::Computed(const std::shared_ptr<const OverlayLayers>& layers) {
    // A result that was on its way when a newer request or a stop came is not the one wanted.
    if (!Busy || !OverlayCovers(*layers, Wanted))
        return;
    Busy = false;
    {
        // Whatever still runs is an older request's or this one's again: it is not needed.
        QMutexLocker lock(&Mutex);
        if (!HasPending)
            Cancel = true;
    }
    emit finished(layers);
}

void TOverlayJob::run() {
    {
        QMutexLocker lock(&Mutex);
        if (Abort)
            return;
    }
    // Opening the module takes a tenth of a second or more (GDAL and PROJ come with it). A request
    // made meanwhile waits here; the destructor waits for the opening to end. Without the
    // module, the request's layers say why (ComputeOverlayInModule).
    try {
        OpenOverlayModule();
    } catch (const std::exception&) {
        // Out of memory while opening: the first request tries again and reports it.
    }
    for (;;) {
        OverlayRequest request;
        {
            QMutexLocker lock(&Mutex);
            while (!HasPending && !Abort)
                Waiting.wait(&Mutex);
            if (Abort)
                return;
            request = std::move(Pending);
            Pending = {};
            HasPending = false;
            Cancel = false;
            Computing = true;
        }
        std::shared_ptr<OverlayLayers> layers;
        try {
            layers = ComputeOverlayInModule(request, Cancel, [this](int percent) {
                if (!Cancel)
                    emit progressed(percent);
            });
        } catch (const std::exception& e) {
            layers = std::make_shared<OverlayLayers>();
            layers->Input = request.Input;
            layers->HasAnnualChange = request.AnnualChange;
            layers->Problem = std::string("the lines could not be computed: ") + e.what();
        }
        request = {}; // the base's records go with it, on this thread
        {
            QMutexLocker lock(&Mutex);
            Computing = false;
            Stopped.wakeAll();
            if (!layers || Cancel || Abort)
                continue;
        }
        emit computed(layers);
    }
}

} // namespace norvane
