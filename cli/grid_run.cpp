// grid_run.cpp - the steps every --grid and --isogonic run shares: its values, checks and rows.
#include "grid_run.h"

#include "date_arg.h"
#include "decimal_digits.h"
#include "exit_status.h"
#include "field_evaluator.h"
#include "file_extension.h"
#include "grid_csv.h"
#include "model_file_error.h"
#include "model_output.h"
#include "ordered_pool.h"
#include "progress_bar.h"
#include "run_warnings.h"
#include "zelkor_status.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace norvane::calc {

GridRun GridRunOf(const Request& r) {
    GridRun run;
    run.ModelPath = r.ModelPath;
    run.DateText = r.DateText;
    run.Elevation = r.Elevation;
    run.Layout = r.Layout;
    run.OutputPath = r.Output;
    run.Jobs = r.Jobs;
    run.ShowProgress = isatty(STDERR_FILENO) != 0;
    run.Force = r.Force;
    run.Date = r.Date;
    run.DateShown =
        r.Model.Kind == model::Engine::Tables || r.DateGiven.empty() ? r.DateText : r.DateGiven;
    run.Unit = r.ElevUnit;
    run.Sigmas = r.Uncertainty;
    run.Model = model::OpenModel(r.Model, r.Settings, CurrentYear());
    return run;
}

int RunOfRequest(const Request& r, const std::function<int(GridRun& run)>& go) {
    GridRun run;
    try {
        run = GridRunOf(r);
    } catch (const fullmodel::ModelFileError& e) {
        return Failed(std::string("coefficient file ") + e.what());
    }
    return go(run);
}

bool IsGridFile(const std::string& path) {
    const std::string ext = gis::LowerExtension(path);
    return ext == ".tif" || ext == ".tiff" || ext == ".csv";
}

void RefuseBeyondEstimate(bool force, const gis::RunEstimate& estimate, const char* smaller) {
    if (force)
        return;
    const std::string over = gis::OverLimits(estimate, gis::DefaultLimits(), smaller);
    if (!over.empty())
        throw ModeFailure(kExitUsage, "norvane-calc: " + over + "\n");
}

int OutputFailure(const gis::OutputError& error) {
    std::fprintf(stderr, "norvane-calc: %s\n", error.what());
    return kExitInputOutput;
}

namespace {

constexpr int kSigmaBands = 7; // sigma_D, sigma_I, sigma_H, sigma_X, sigma_Y, sigma_Z, sigma_F

// EGM96's geoid lies within these heights above the ellipsoid everywhere (-107 to 86 m), so a
// height above sea level farther than them from the model's stated heights is inside or outside
// them at every node alike.
constexpr long double kGeoidLowestKm = -0.110L, kGeoidHighestKm = 0.090L;

long double EllipsoidKm(const GridRun& run) {
    return EllipsoidHeights(run.Unit)()->Km(0, 0, run.Elevation);
}

// The height as the warning gives it, when it lies outside the model's stated heights at some
// node: above the ellipsoid in km at every node alike, above sea level as given (the nodes'
// heights above the ellipsoid then differ by the geoid's).
std::optional<std::string> HeightOutsideAtSomeNode(const GridRun& run) {
    const ModelRanges* ranges = run.Model->StatedHeights();
    if (ranges == nullptr)
        return std::nullopt;
    const long double km = EllipsoidKm(run);
    const bool tables = run.Model->Identity().Kind == model::Engine::Tables;
    if (!run.SeaLevel) {
        if (!OutsideHeightRange(*ranges, km))
            return std::nullopt;
        return PreciseText(tables ? run.Elevation : km) + " km";
    }
    const std::string text = PreciseText(run.Elevation) + " " + ElevationUnitText(run.Unit) +
                             " above sea level at some nodes";
    const bool lowOut = OutsideHeightRange(*ranges, km + kGeoidLowestKm);
    const bool highOut = OutsideHeightRange(*ranges, km + kGeoidHighestKm);
    if (lowOut && highOut)
        return text;
    if (!lowOut && !highOut)
        return std::nullopt;
    // Within the geoid's reach of a bound: the nodes' own heights tell.
    const auto sea = run.SeaLevel();
    const gis::GridLayout& layout = run.Layout;
    for (int row = 0; row < layout.Rows; ++row)
        for (int c = 0; c < layout.Columns; ++c)
            if (OutsideHeightRange(*ranges, sea->Km(layout.Latitude(row),
                                                    gis::WrappedLongitude(layout.Longitude(c)),
                                                    run.Elevation)))
                return text;
    return std::nullopt;
}

// The run's warnings (extrapolated, outside the model's height range), each told on standard
// error.
std::vector<std::string> TellWarnings(const GridRun& run) {
    std::vector<std::string> warnings;
    const model::ModelIdentity& id = run.Model->Identity();
    const std::vector<std::string> atTheDate = run.Model->Warnings(*run.Date, EllipsoidKm(run));
    if (std::find(atTheDate.begin(), atTheDate.end(), kWarningExtrapolated) != atTheDate.end()) {
        ReportExtrapolated(run.DateShown.empty() ? run.DateText : run.DateShown, id);
        warnings.emplace_back(kWarningExtrapolated);
    }
    if (const auto height = HeightOutsideAtSomeNode(run)) {
        ReportOutsideHeights(*height, id, run.Model->StatedHeights());
        warnings.emplace_back(kWarningOutsideHeights);
    }
    return warnings;
}

// The seven elements of a node in band order; all NaN where it failed.
gis::Elements BandsOf(const model::NodeResult& node) {
    gis::Elements e;
    if (node.Status != kStatusOk) {
        e.fill(std::nan(""));
        return e;
    }
    const MainElements& m = node.Elements;
    e[gis::D] = m.D, e[gis::I] = m.I, e[gis::H] = m.H, e[gis::X] = m.X, e[gis::Y] = m.Y,
    e[gis::Z] = m.Z, e[gis::F] = m.F;
    return e;
}

// A node evaluated alone (heights above sea level), as a row's node.
model::NodeResult NodeOfPoint(const model::PointResult& p) {
    model::NodeResult node;
    node.Status = p.Status;
    if (p.Record)
        node.Record = *p.Record;
    if (p.Status != kStatusOk)
        return node;
    node.Elements =
        p.Record ? MainElementsOf(*p.Record)
                 : ElementsOfComponents(p.Elements->D, p.Elements->X, p.Elements->Y, p.Elements->Z);
    node.Sigma = p.Sigma;
    return node;
}

// A row's lines with the sigma columns after the elements, values in full precision.
void SigmaRowText(const gis::GridLayout& layout, int row, const ElementRow& r, std::string& text) {
    text.clear();
    const std::string latitude = PreciseText(layout.Latitude(row));
    for (int c = 0; c < layout.Columns; ++c) {
        text += latitude + ',' + PreciseText(gis::WrappedLongitude(layout.Longitude(c)));
        for (const double value : r.Elements[static_cast<std::size_t>(c)]) {
            text += ',';
            if (!std::isnan(value))
                text += PreciseText(value);
        }
        for (int k = 0; k < kSigmaBands; ++k) {
            const double v = r.Sigmas[static_cast<std::size_t>(c * kSigmaBands + k)];
            text += ',';
            if (!std::isnan(v))
                text += PreciseText(v);
        }
        text += '\n';
    }
}

} // namespace

int RunWritingGrid(const GridRun& run, const gis::RunEstimate& estimate,
                   const std::function<int(const GridRun& opened)>& write) {
    RefuseBeyondEstimate(run.Force, estimate);
    GridRun opened = run;
    try {
        if (!opened.Model)
            opened.Model = model::OpenModel({model::Engine::Tables, opened.ModelPath},
                                            ReadRegionalSettings(), CurrentYear());
    } catch (const std::exception& e) {
        return Failed(e.what());
    }
    if (!opened.Date) {
        std::string why;
        opened.Date =
            model::ReadModelDate(opened.DateText, ReadRegionalSettings(), CurrentYear(), why);
        if (!opened.Date)
            return UsageError("--date " + why);
    }
    const model::ModelIdentity& id = opened.Model->Identity();
    const bool tables = id.Kind == model::Engine::Tables;
    // Every node fails alike where the file or the date does not read: said once, as for one
    // point, before any file is made.
    const long double km = EllipsoidKm(opened);
    const model::PointResult first = opened.Model->NewWorker(true)->Point(
        {opened.Layout.Latitude(0), gis::WrappedLongitude(opened.Layout.Longitude(0)), km,
         *opened.Date},
        model::Detail::Record);
    if (first.Status == model::kStatusInput) {
        std::fprintf(stderr, "norvane-calc: the date, model path or elevation does not fit the "
                             "library's arguments\n");
        return kExitUsage;
    }
    if (!tables && first.Status == kStatusBadDate)
        return UsageError("--date is not a date");
    if (first.Status == kStatusNoModelFile || first.Status == kStatusUnreadable ||
        first.Status == kStatusBadDate)
        return LibraryFailure(first.Status, opened.ModelPath, opened.DateText);
    if (opened.Sigmas &&
        !(opened.Model->FullDegree() && opened.Model->FullDegree()->Model().Uncertainty))
        return UsageError("--uncertainty: " + id.Name + " (" + id.File +
                          ") publishes no error model");
    opened.Warnings = TellWarnings(opened);
    try {
        return write(opened);
    } catch (const gis::OutputError& e) {
        return OutputFailure(e);
    } catch (const std::exception& e) {
        return Failed(e.what());
    }
}

gis::FieldProbe ProbeOfModel(const GridRun& opened) {
    struct Probe {
        std::unique_ptr<model::ModelWorker> Worker;
        std::unique_ptr<HeightInput> Heights;
    };
    auto probe = std::make_shared<Probe>();
    probe->Worker = opened.Model->NewWorker(true);
    probe->Heights = opened.SeaLevel ? opened.SeaLevel() : EllipsoidHeights(opened.Unit)();
    return
        [probe, date = *opened.Date, given = opened.Elevation](double latitude, double longitude) {
            const model::PointResult p = probe->Worker->Point(
                {latitude, longitude, probe->Heights->Km(latitude, longitude, given), date},
                model::Detail::Record);
            const gis::Elements e = BandsOf(NodeOfPoint(p));
            return gis::FieldSample{e[gis::D], e[gis::H]};
        };
}

long long ComputeElementRows(const GridRun& run, const char* label, bool csv,
                             const std::function<void(int row, const ElementRow&)>& take) {
    const gis::GridLayout& layout = run.Layout;
    std::vector<double> longitudes;
    for (int column = 0; column < layout.Columns; ++column)
        longitudes.push_back(gis::WrappedLongitude(layout.Longitude(column)));
    const auto columns = run.Model->Columns(longitudes);
    const long double km = EllipsoidKm(run);
    ProgressBar bar(label, layout.Rows, run.ShowProgress);
    std::optional<GridCsvLines> lines;
    if (csv && !run.Sigmas)
        lines.emplace(layout);
    const int jobs = std::clamp(run.Jobs, 1, std::max(1, layout.Rows));
    struct Worker {
        std::unique_ptr<model::ModelWorker> Model;
        std::unique_ptr<HeightInput> Heights;
        std::vector<model::NodeResult> Nodes;
        std::vector<model::PointQuery> Queries; // a row's points above sea level
        std::vector<model::PointResult> Points;
    };
    std::vector<Worker> workers(static_cast<std::size_t>(jobs));
    for (Worker& w : workers) {
        w.Model = run.Model->NewWorker();
        if (run.SeaLevel)
            w.Heights = run.SeaLevel();
        w.Nodes.resize(longitudes.size());
    }
    // One prepared row for each row that can be in flight, its buffers kept from row to row.
    const int window = 2 * jobs;
    std::vector<ElementRow> made(static_cast<std::size_t>(window));
    const auto work = [&](int worker, int row) {
        Worker& w = workers[static_cast<std::size_t>(worker)];
        ElementRow& out = made[static_cast<std::size_t>(row % window)];
        const double latitude = layout.Latitude(row);
        w.Model->NewBlock();
        if (!w.Heights) {
            w.Model->Row(*columns, latitude, km, *run.Date, w.Nodes);
        } else {
            // The row's points together (the full-degree engine sums them in its vectors).
            w.Queries.clear();
            for (const double longitude : longitudes)
                w.Queries.push_back({latitude, longitude,
                                     w.Heights->Km(latitude, longitude, run.Elevation), *run.Date});
            w.Points.resize(w.Queries.size());
            w.Model->Points(w.Queries, model::Detail::Record, w.Points);
            for (std::size_t i = 0; i < longitudes.size(); ++i)
                w.Nodes[i] = NodeOfPoint(w.Points[i]);
        }
        out.Elements.resize(w.Nodes.size());
        out.Failures = 0;
        out.Sigmas.clear();
        for (std::size_t i = 0; i < w.Nodes.size(); ++i) {
            const model::NodeResult& node = w.Nodes[i];
            out.Elements[i] = BandsOf(node);
            out.Failures += node.Status != kStatusOk;
            if (run.Sigmas) {
                const auto& s = node.Sigma;
                const bool has = node.Status == kStatusOk && s.has_value();
                for (const double v : {has ? s->D.value_or(std::nan("")) : std::nan(""),
                                       has ? s->I : std::nan(""), has ? s->H : std::nan(""),
                                       has ? s->X : std::nan(""), has ? s->Y : std::nan(""),
                                       has ? s->Z : std::nan(""), has ? s->F : std::nan("")})
                    out.Sigmas.push_back(v);
            }
        }
        if (lines)
            lines->RowText(row, out.Elements, out.Text);
        else if (csv)
            SigmaRowText(layout, row, out, out.Text);
        return row;
    };
    long long failures = 0;
    const auto consume = [&](int row) {
        ElementRow& prepared = made[static_cast<std::size_t>(row % window)];
        failures += prepared.Failures;
        take(row, prepared);
        bar.Update(row + 1);
    };
    if (jobs == 1) {
        for (int row = 0; row < layout.Rows; ++row) {
            work(0, row);
            consume(row);
        }
    } else {
        int nextRow = 0;
        RunInOrder<int, int>(
            jobs, window,
            [&]() -> std::optional<int> {
                return nextRow < layout.Rows ? std::optional<int>(nextRow++) : std::nullopt;
            },
            [&](int worker, int& row) { return work(worker, row); },
            [&](int& row) {
                consume(row);
                return true;
            });
    }
    bar.Finish();
    return failures;
}

int GridRunEnd(long long failures) {
    if (failures > 0)
        return Failed(std::to_string(failures) + " node(s) failed; their values are left empty");
    return kExitOk;
}

} // namespace norvane::calc
