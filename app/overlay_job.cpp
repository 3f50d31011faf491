// overlay_job.cpp - the map's lines computed on a thread of their own: one request call, one result
// signal.
#include "overlay_job.h"

#include "overlay_module.h"

#include <exception>

namespace norvane {

TOverlayJob::TOverlayJob(QObject* parent) : QThread(parent) {
    // Emitted on the computing thread, delivered on the owner's.
    connect(this, &TOverlayJob::computed, this,
            [this](std::shared_ptr<const OverlayLayers> layers) { Computed(layers); });
}

TOverlayJob::~TOverlayJob() {
    Shared.End();
    wait();
}

void TOverlayJob::Request(OverlayRequest request) {
    Wanted = request;
    Wanted.Base.reset();
    Busy = true;
    Shared.Post(std::move(request)); // the running computation, if any, stops at its next row
    if (!isRunning())
        start(LowPriority);
}

void TOverlayJob::OpenModuleAhead() {
    if (!isRunning() && !Shared.Ended())
        start(LowPriority);
}

void TOverlayJob::Stop() {
    Busy = false;
    Shared.DropAndWait();
}

void TOverlayJob::Computed(const std::shared_ptr<const OverlayLayers>& layers) {
    // A result that was on its way when a newer request or a stop came is not the one wanted.
    if (!Busy || !OverlayCovers(*layers, Wanted))
        return;
    Busy = false;
    // Whatever still runs is an older request's or this one's again: it is not needed.
    Shared.CancelUnlessPending();
    emit finished(layers);
}

void TOverlayJob::run() {
    if (Shared.Ended())
        return;
    // Opening the module takes a tenth of a second or more (GDAL and PROJ come with it). A request
    // made meanwhile waits here; the destructor waits for the opening to end. Without the
    // module, the request's layers say why (ComputeOverlayInModule).
    try {
        OpenOverlayModule();
    } catch (const std::exception&) {
        // Out of memory while opening: the first request tries again and reports it.
    }
    while (auto taken = Shared.Take()) {
        const OverlayRequest& request = taken->Value;
        std::shared_ptr<OverlayLayers> layers;
        try {
            layers = ComputeOverlayInModule(request, Shared.Cancel, [this](int percent) {
                if (!Shared.Cancel)
                    emit progressed(percent);
            });
        } catch (const std::exception& e) {
            layers = std::make_shared<OverlayLayers>();
            layers->Input = request.Input;
            layers->HasAnnualChange = request.AnnualChange;
            layers->Problem = std::string("the lines could not be computed: ") + e.what();
        }
        taken.reset(); // the base's records go with it, on this thread
        if (Shared.Done() && layers)
            emit computed(layers);
    }
}

} // namespace norvane
