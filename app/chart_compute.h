// chart_compute.h - what the map's charts draw, computed without Qt: one element's lines, the dip
// and geomagnetic poles with their tracks over the model series, and the weak-field zones.
#pragma once

#include "chart_element.h"
#include "compute_overlay.h"
#include "contours.h"
#include "elements_call.h"
#include "field_zones.h"
#include "magnetic_poles.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvane {

// What to compute. Element empty: no lines.
struct ChartRequest {
    OverlayInput Input;
    std::optional<ChartElement> Element;
    double Interval = 0; // in the element's unit; 0: the element's default
    bool Poles = false;
    bool Zones = false;
    std::optional<RateDate> Later;          // a year on, for the annual changes
    std::string DateOrderFormat = "m/d/yy"; // the short date format the library reads dates by
    char DateSeparator = '/';
    int Jobs = 1;

    bool operator==(const ChartRequest& other) const;
};

// One pole's positions, year by year.
struct PoleTrack {
    const char* Kind; // "dip" or "geomagnetic"
    Hemisphere Where;
    std::vector<double> Years;
    std::vector<PolePosition> Positions;
};

struct ChartLayers {
    ChartRequest Request;
    double Interval = 0;                 // the interval drawn; 0 when no lines could be drawn
    long long Vertices = 0;              // the lines' vertices at that interval
    std::vector<gis::ContourLine> Lines; // D's pieces where H is below 2000 nT marked Blackout
    std::vector<PoleTrack> Tracks;
    std::vector<gis::FieldZone> Zones; // when asked for
    // The weak-field zones behind the lines of D and dD (their lines are left out of them), and
    // the zones asked for.
    std::vector<gis::FieldZone> Mask;
    double TrackFrom = 0, TrackTo = 0; // the tracks' years
    double Year = 0;                   // the input date's decimal year
    std::string Problem; // why something asked for is missing; empty when all is there
};

// The model series of a model file for the tracks: IGRF 1900 to 2030 year by year (each year
// from its own five years' file beside it), any other model its file's five years. Nothing when
// the name holds no epoch.
struct TrackSpan {
    std::string Directory, Name; // the directory with its closing slash
    int From = 0, To = 0;
};
std::optional<TrackSpan> TrackSpanOf(const std::string& modelPath);

// Computes on the calling thread with Jobs threads for the grid (the library's model call on a
// state of each thread's own: the window's own calls never wait for it); nothing once cancel is
// set, which is looked at through the grid's rows, between shares of the lines' levels, before
// the zones and at each of the poles' years. Lines beyond the vertex budget (chart_budget.h)
// are not traced: Problem says why and which interval would be. Progress from 0 to 100.
std::shared_ptr<ChartLayers> ComputeChart(const ChartRequest& request,
                                          const std::atomic<bool>& cancel,
                                          const std::function<void(int)>& progress = {});

} // namespace norvane
