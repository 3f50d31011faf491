// chart_job.h - the map's charts computed on a thread of their own: one request under a lock,
// restarted by a newer one, never waited for by the window.
#pragma once

#include "chart_compute.h"
#include "latest_request.h"

#include <QThread>

#include <memory>

namespace norvane {

// Runs ComputeChartInModule on one thread that sleeps between requests. Request hands the
// thread the newest request under the lock and returns at once: a computation under way is
// cancelled (inside the grid's rows, the lines' levels, the zones and the poles' years) and the
// newer request taken next. Nothing on the owner's thread ever waits for the computation; only
// the destructor waits for the thread to end, after cancelling what runs. finished is delivered
// on the owner's thread, only with the layers of the last request made.
class TChartJob : public QThread {
    Q_OBJECT
  public:
    explicit TChartJob(QObject* parent = nullptr);
    ~TChartJob() override;

    void Request(const ChartRequest& request);
    // Forgets the last request: a computation under way is cancelled and its layers dropped.
    void Drop();
    // Whether the last request's layers are still to come, and what it asked for.
    bool Running() const { return Busy; }
    const ChartRequest& RunningRequest() const { return Wanted; }

  signals:
    void progressed(int percent);
    void finished(std::shared_ptr<const norvane::ChartLayers> layers);
    // From the computing thread, with the generation the layers were asked for.
    void computed(std::shared_ptr<const norvane::ChartLayers> layers, unsigned generation);

  protected:
    void run() override;

  private:
    // Shared with the computing thread.
    LatestRequest<ChartRequest> Shared;

    // On the owner's thread only.
    ChartRequest Wanted;
    unsigned Generation = 0;
    bool Busy = false;
};

} // namespace norvane
