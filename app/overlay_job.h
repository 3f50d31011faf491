// overlay_job.h - the map's lines of equal declination and of its annual change, computed on a
// grid away from the window's thread.
#pragma once

#include "contours.h"
#include "grid_layout.h"
#include "zelkor.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace norvane {

// What the lines are computed for, as the map window took it on its activation.
struct OverlayInput {
    std::string ModelPath;
    std::string DateText;
    Real48 Elevation{}; // kilometres

    bool operator==(const OverlayInput& other) const;
};

// Lines of equal annual change of the declination are drawn every this many minutes of arc a
// year.
inline constexpr double kAnnualChangeInterval = 5;

// The lines over the map's grid and where the horizontal field is weak.
struct OverlayLayers {
    OverlayInput Input;
    gis::GridLayout Layout;
    std::vector<TFieldResult> Records;          // at the date, node by node
    std::vector<bool> Weak;                     // H below 2000 nT: the compass is unreliable
    std::vector<gis::ContourLine> Isogonic;     // every 10 degrees of declination
    bool HasAnnualChange = false;               // AnnualChange computed
    std::vector<gis::ContourLine> AnnualChange; // minutes of arc a year, outside the weak field
};

// The map's grid: every whole degree from 180 W to 180 E and from 87 S to 87 N, a little beyond
// the picture's 85 degrees so that the lines run to its edges.
gis::GridLayout MapGridLayout();

// Computes layers on a thread of its own, one computation at a time, calling ZELKORC at every
// node; reports progress (0 to 100) and the result on the thread that owns the job.
class TOverlayJob : public QObject {
    Q_OBJECT
  public:
    explicit TOverlayJob(QObject* parent = nullptr);
    ~TOverlayJob() override;

    // Starts computing for input, stopping a computation that runs. The records of base, when
    // given for the same input, are used again, so that only the annual change is computed.
    void Start(const OverlayInput& input, std::shared_ptr<const OverlayLayers> base,
               bool annualChange);
    // Stops a computation that runs; its result is not reported.
    void Stop();
    bool Running() const { return Busy; }
    // What the running computation is for.
    const OverlayInput& RunningInput() const { return Input; }
    bool RunningAnnualChange() const { return AnnualChange; }

  signals:
    void progressed(int percent);
    void finished(std::shared_ptr<const norvane::OverlayLayers> layers);

  private:
    std::thread Worker;
    std::shared_ptr<std::atomic<bool>> Cancel;
    unsigned Generation = 0;
    bool Busy = false;
    OverlayInput Input;
    bool AnnualChange = false;
};

} // namespace norvane
