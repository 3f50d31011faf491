// overlay_job.h - the map's lines computed on a thread of their own: one request call, one result
// signal.
#pragma once

#include "compute_overlay.h"
#include "latest_request.h"

#include <QThread>

#include <memory>

namespace norvane {

// Runs ComputeOverlay on one thread that waits between requests. A new request stops the one
// that runs; the layers of a stopped request are never reported. finished is delivered on the
// thread that owns the job, and only with layers for the request made last. The thread opens the
// lines module (overlay_module.h) when it starts, before it takes a request. The destructor stops
// a computation and waits for the thread to end, an opening of the module included.
class TOverlayJob : public QThread {
    Q_OBJECT
  public:
    explicit TOverlayJob(QObject* parent = nullptr);
    ~TOverlayJob() override;

    // Computes the lines for request, stopping a computation that runs.
    void Request(OverlayRequest request);
    // Starts the thread ahead of the first request, so that the lines module is opened there
    // meanwhile and the first lines do not wait for it; nothing when the thread runs already.
    void OpenModuleAhead();
    // Stops a computation that runs and waits until it has stopped (within a row); its result
    // is not reported.
    void Stop();
    // Whether the last request's layers are still to come, and what it asked for.
    bool Running() const { return Busy; }
    const OverlayRequest& RunningRequest() const { return Wanted; }

  signals:
    void progressed(int percent);
    void finished(std::shared_ptr<const norvane::OverlayLayers> layers);
    // From the computing thread; turned into finished when the layers are those wanted.
    void computed(std::shared_ptr<const norvane::OverlayLayers> layers);

  protected:
    void run() override;

  private:
    void Computed(const std::shared_ptr<const OverlayLayers>& layers);

    // Shared with the computing thread.
    LatestRequest<OverlayRequest> Shared;

    // On the owning thread only.
    OverlayRequest Wanted; // the last request, without its base
    bool Busy = false;
};

} // namespace norvane
