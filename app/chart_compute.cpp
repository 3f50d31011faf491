// chart_compute.cpp - what the map's charts draw, computed without Qt.
#include "chart_compute.h"

#include "calendar.h"
#include "chart_budget.h"
#include "date_text.h"
#include "degree_one.h"
#include "element_contours.h"
#include "element_grid.h"
#include "field_evaluator.h"
#include "full_model_overlay.h"
#include "model_call.h"
#include "model_call_state.h"
#include "model_open.h"
#include "model_path.h"
#include "model_rows.h"
#include "real48.h"
#include "run_estimate.h"
#include "shared_model_tables.h"
#include "zelkor_status.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace norvane {
namespace {

bool Exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

struct Call {
    TDateArg Date{};
    TModelArg Model{};
    Real48 Elevation{};
};

Call CallOf(const std::string& modelPath, const std::string& dateText, Real48 elevation) {
    Call c;
    c.Date = CutDateArg(dateText);
    c.Model = CutModelArg(modelPath);
    c.Elevation = elevation;
    return c;
}

// Evaluators on model call states of their own, each reading the model file through tables,
// which every state of one chart shares.
using Tables = std::shared_ptr<SharedModelTables>;

gis::EvaluatorFactory StateEvaluators(const Call& call, const Tables& tables) {
    return [call, tables]() -> gis::NodeEvaluator {
        auto state = std::make_shared<ModelCallState>();
        state->Shared = tables;
        return [state, call](Real48 latitude, Real48 longitude) {
            TFieldResult r;
            RunModelCall(*state, r, call.Date, latitude, longitude, call.Elevation, call.Model);
            return r;
        };
    };
}

// The same records a row at a time through the library's row engine, for the map's grid.
gis::RowSource StateRows(const Call& call, const Tables& tables) {
    return [call, tables](const gis::GridLayout& layout) -> gis::RowEvaluatorFactory {
        std::vector<Real48> longitudes;
        for (int column = 0; column < layout.Columns; ++column)
            longitudes.push_back(Store(gis::WrappedLongitude(layout.Longitude(column))));
        const auto columns = std::make_shared<const ModelColumns>(longitudes);
        return [call, layout, columns, tables]() -> gis::RowEvaluator {
            auto state = std::make_shared<ModelCallState>();
            state->Shared = tables;
            return [state, call, layout, columns](int row, std::span<TFieldResult> records) {
                RunModelRow(*state, *columns, call.Date, Store(layout.Latitude(row)),
                            call.Elevation, call.Model, records);
            };
        };
    };
}

std::string DateText(int year, const ChartRequest& r) {
    return WriteDate(year, 1, 1, OrderOf(r.DateOrderFormat), r.DateSeparator);
}

DipoleCoefficients Dipole(const fullmodel::DegreeOne& d) {
    return {d.G10, d.G11, d.H11};
}

// One year of the poles' tracks: the horizontal field anywhere and the dipole; nothing when the
// year's model cannot be evaluated.
struct PoleYear {
    std::function<std::optional<HorizontalField>(double latitude, double longitude)> Field;
    DipoleCoefficients Dipole;
};

} // namespace

std::shared_ptr<ChartLayers> ComputeChart(const ChartRequest& request,
                                          const std::atomic<bool>& cancel,
                                          const std::function<void(int)>& progress) {
    auto layers = std::make_shared<ChartLayers>();
    layers->Request = request;
    const gis::GridLayout layout = MapGridLayout();
    const Call now =
        CallOf(request.Input.ModelPath, request.Input.DateText, request.Input.Elevation);
    // Each model file read once for the whole chart: one replaced while the chart is computed
    // gives none of its lines, zones or pole years the new model beside the old.
    const Tables tables = std::make_shared<SharedModelTables>();
    const int parts = (request.Element ? 1 : 0) +
                      (request.Zones || request.Element == ChartElement::DDot ? 1 : 0) +
                      (request.Poles ? 1 : 0);
    int part = 0;
    const auto report = [&](double done) {
        if (progress)
            progress(static_cast<int>((part + done) * 100 / std::max(parts, 1)));
        return !cancel.load();
    };

    RegionalSettings settings;
    settings.ShortDateFormat = request.DateOrderFormat;
    settings.DateSeparator = request.DateSeparator;
    // An official file chosen for the map (TFieldModelChoice) at its full degree instead of the
    // library's tables.
    std::shared_ptr<const fullmodel::FieldEvaluator> full;
    if (!request.Input.FullModelPath.empty()) {
        try {
            full = std::make_shared<const fullmodel::FieldEvaluator>(
                fullmodel::OpenFieldModel(request.Input.FullModelPath));
        } catch (const std::exception& e) {
            layers->Problem = e.what();
            return layers;
        }
    }
    const OverlayEngine fullEngine = FullModelEngine(settings, full);
    const gis::ElementEvaluators atDate =
        full ? gis::ElementEvaluators{fullEngine(request.Input, request.Input.DateText), {}, 1}
             : gis::ElementEvaluators{
                   StateEvaluators(now, tables), {}, 1, StateRows(now, tables), {}};

    if (request.Element) {
        const ChartElement element = *request.Element;
        gis::ElementEvaluators evaluators = atDate;
        if (IsAnnualChange(element)) {
            if (!request.Later) {
                layers->Problem = "the date does not read";
                return layers;
            }
            const Call later =
                CallOf(request.Input.ModelPath, request.Later->Text, request.Input.Elevation);
            evaluators.Later = full ? fullEngine(request.Input, request.Later->Text)
                                    : StateEvaluators(later, tables);
            if (!full)
                evaluators.LaterRows = StateRows(later, tables);
            evaluators.YearsToLater = request.Later->Years;
        }
        const auto grid =
            gis::ComputeElementGrid(layout, element, evaluators, request.Jobs, report);
        if (!grid)
            return nullptr;
        layers->Interval = request.Interval > 0 ? request.Interval : DefaultChartInterval(element);
        std::string error;
        const auto levels = gis::ChartLevels(element, grid->Values, layers->Interval, error);
        if (!levels) {
            layers->Problem = error;
        } else {
            // Held to the budget before a line is traced, then traced a share of the levels at a
            // time, so that a newer request stops it within a share; D's held to the field as
            // the isogonic lines are, the weak field's pieces marked.
            const std::vector<long long> vertices =
                element == ChartElement::D
                    ? gis::DeclinationCrossings(layout, grid->Values, *levels)
                    : gis::ValueCrossings(layout, grid->Values, *levels);
            layers->Vertices = TotalVertices(vertices);
            layers->Problem = ChartOverBudget(element, layers->Interval, layers->Vertices);
            if (!layers->Problem.empty()) {
                layers->Interval = 0;
            } else {
                const gis::FieldProbe probe = element == ChartElement::D
                                                  ? gis::ProbeOfEvaluator(atDate.Now())
                                                  : gis::FieldProbe{};
                for (const auto& [first, last] :
                     gis::LevelBatches(vertices, kChartVertexBudget / 16)) {
                    if (cancel.load())
                        return nullptr;
                    auto lines = gis::FitElementLines(
                        layout, element, *grid,
                        std::span<const double>(levels->data() + first, last - first), probe);
                    std::move(lines.begin(), lines.end(), std::back_inserter(layers->Lines));
                }
            }
        }
        // D's grid brings H with it: the blackout zone its lines are left out of.
        if (element == ChartElement::D && !grid->Horizontal.empty())
            layers->Mask = gis::FieldZones(layout, grid->Horizontal);
        if (grid->Failures == layout.Nodes())
            layers->Problem = "no node could be computed";
        ++part;
    }
    const bool masked = request.Element == ChartElement::DDot ||
                        (request.Element == ChartElement::D && layers->Mask.empty());
    if (request.Zones || masked) {
        const auto grid =
            gis::ComputeElementGrid(layout, ChartElement::H, atDate, request.Jobs, report);
        if (!grid || cancel.load())
            return nullptr;
        layers->Mask = gis::FieldZones(layout, grid->Values);
        if (request.Zones)
            layers->Zones = layers->Mask;
        ++part;
    }
    if (request.Poles) {
        const auto span = TrackSpanOf(request.Input.ModelPath);
        if (!full && !span) {
            layers->Problem = "the model file's name holds no year";
            return layers;
        }
        // An official file over the years it is meant for; the tables over the model series.
        const int from = full ? static_cast<int>(std::ceil(full->Model().ValidFrom)) : span->From;
        const int to = full ? static_cast<int>(std::floor(full->Model().ValidTo)) : span->To;
        layers->TrackFrom = from;
        layers->TrackTo = to;
        PoleTrack tracks[4] = {{"dip", Hemisphere::North, {}, {}},
                               {"dip", Hemisphere::South, {}, {}},
                               {"geomagnetic", Hemisphere::North, {}, {}},
                               {"geomagnetic", Hemisphere::South, {}, {}}};
        std::optional<PolePosition> last[2];
        const double metres = static_cast<double>(Widen(request.Input.Elevation)) * 1000.0;
        for (int year = from; year <= to; ++year) {
            if (!report(static_cast<double>(year - from + 1) / (to - from + 1)))
                return nullptr;
            ModelCallState state;
            state.Shared = tables;
            std::optional<PoleYear> at;
            if (full) {
                at = PoleYear{[&](double latitude, double longitude) {
                                  const fullmodel::FieldVectors v =
                                      full->At({latitude, gis::WrappedLongitude(longitude), metres,
                                                static_cast<double>(year)});
                                  return std::optional(HorizontalField{v.X, v.Y});
                              },
                              Dipole(fullmodel::DegreeOneAt(full->Model(), year))};
            } else {
                int epoch = year - year % 5;
                auto path = ModelPath(span->Directory, span->Name, std::to_string(epoch));
                if (span->Name == "IGRF" && !Exists(path) && year % 5 == 0)
                    path = ModelPath(span->Directory, span->Name, std::to_string(epoch - 5));
                if (span->Name != "IGRF")
                    path = request.Input.ModelPath;
                const Call call = CallOf(path, DateText(year, request), request.Input.Elevation);
                const auto field = [&state,
                                    call](double latitude,
                                          double longitude) -> std::optional<HorizontalField> {
                    TFieldResult r;
                    RunModelCall(state, r, call.Date, Store(latitude),
                                 Store(gis::WrappedLongitude(longitude)), call.Elevation,
                                 call.Model);
                    if (r.Status != kStatusOk)
                        return std::nullopt;
                    return HorizontalField{static_cast<double>(Widen(r.BX)),
                                           static_cast<double>(Widen(r.BY))};
                };
                if (!field(0, 0) || !state.HasTimed)
                    continue; // a year whose file is missing is left out of the tracks
                at = PoleYear{field,
                              {state.Timed.Gt[1][0], state.Timed.Gt[1][1], state.Timed.Ht[1][1]}};
            }
            for (int h = 0; h < 2; ++h) {
                const Hemisphere where = h == 0 ? Hemisphere::North : Hemisphere::South;
                auto pole = last[h] ? SolveDipPole(at->Field, where, last[h]) : std::nullopt;
                if (!pole)
                    pole = SolveDipPole(at->Field, where);
                if (!pole)
                    continue;
                last[h] = pole;
                tracks[h].Years.push_back(year);
                tracks[h].Positions.push_back(*pole);
            }
            const GeomagneticPoles geomagnetic = GeomagneticPolesOf(at->Dipole);
            tracks[2].Years.push_back(year);
            tracks[2].Positions.push_back(geomagnetic.North);
            tracks[3].Years.push_back(year);
            tracks[3].Positions.push_back(geomagnetic.South);
        }
        layers->Tracks.assign(std::begin(tracks), std::end(tracks));
        ++part;
    }
    // The input date's decimal year, for the marks of the date on the tracks.
    if (const auto day = ReadDate(request.Input.DateText, settings.ShortDateFormat,
                                  settings.DateSeparator, 2000)) {
        const CivilDate d = DateOfDayNumber(*day);
        layers->Year = d.Year + (*day - DayNumber(d.Year, 1, 1)) / 365.25;
    }
    return layers;
}

} // namespace norvane
