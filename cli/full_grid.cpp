// full_grid.cpp - --grid and --isogonic with --coefficients: one set-up per row of constant
// latitude (GeographicLib's CircularEngine), the rows on several threads, written in order.
#include "contours.h"
#include "date_arg.h"
#include "declination_fit.h"
#include "exit_status.h"
#include "field_elements.h"
#include "file_extension.h"
#include "full_degree_engine.h"
#include "full_model_mode.h"
#include "grid_mode.h"
#include "grid_raster.h"
#include "line_file.h"
#include "node_elements.h"
#include "ordered_pool.h"
#include "output.h"
#include "output_file.h"
#include "progress_bar.h"
#include "run_estimate.h"
#include "run_warnings.h"
#include "stated_heights.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace norvane::calc {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr int kSigmaBands = 7; // sigma_D, sigma_I, sigma_H, sigma_X, sigma_Y, sigma_Z, sigma_F

struct Row {
    int Index = 0;
    std::vector<gis::Elements> Nodes;
    std::vector<double> Sigmas; // kSigmaBands per node, with --uncertainty
    long long Failures = 0;     // nodes whose values lie beyond the range of numbers, all NaN
};

gis::Elements SevenOf(const fullmodel::FieldVectors& v) {
    gis::Elements e;
    e[gis::X] = v.X, e[gis::Y] = v.Y, e[gis::Z] = v.Z;
    e[gis::H] = std::hypot(v.X, v.Y);
    e[gis::F] = std::hypot(e[gis::H], v.Z);
    e[gis::D] = std::atan2(v.Y, v.X) * kDegrees;
    e[gis::I] = std::atan2(v.Z, e[gis::H]) * kDegrees;
    return e;
}

struct GridSetup {
    const Request& R;
    const fullmodel::FieldEvaluator& Evaluator;
    double Year;
    bool Sigmas;
};

// One row: with heights above the ellipsoid the row's Legendre sums once and its nodes'
// longitude sums together; above sea level the ellipsoidal height changes from node to node, so
// the row's nodes go through the evaluator as separate points (still summed together).
Row ComputeRow(const GridSetup& s, int index, HeightConverter& heights) {
    const gis::GridLayout& layout = s.R.Layout;
    const double latitude = layout.Latitude(index);
    const double given = static_cast<double>(s.R.Elevation);
    const auto columns = static_cast<std::size_t>(layout.Columns);
    Row row;
    row.Index = index;
    row.Nodes.resize(columns);
    std::vector<double> longitudes(columns);
    for (std::size_t c = 0; c < columns; ++c)
        longitudes[c] = gis::WrappedLongitude(layout.Longitude(static_cast<int>(c)));
    std::vector<fullmodel::FieldVectors> vectors(columns);
    if (s.R.HeightRef == HeightReference::Ellipsoid) {
        s.Evaluator.Row(latitude, given * heights.UnitMetres(), s.Year).At(longitudes, vectors);
    } else {
        std::vector<fullmodel::GeodeticPoint> points(columns);
        for (std::size_t c = 0; c < columns; ++c)
            points[c] = {latitude, longitudes[c], heights.Metres(latitude, longitudes[c], given),
                         s.Year};
        s.Evaluator.At(points, vectors);
    }
    for (std::size_t c = 0; c < columns; ++c) {
        gis::Elements& e = row.Nodes[c];
        e = SevenOf(vectors[c]);
        // A model of high degree far below the surface: no values to give, never NaN or
        // infinity among the values as if they were some.
        if (!std::all_of(e.begin(), e.end(), [](double x) { return std::isfinite(x); })) {
            e.fill(std::nan(""));
            ++row.Failures;
        }
    }
    if (s.Sigmas) {
        const fullmodel::ErrorModel& m = *s.Evaluator.Model().Uncertainty;
        row.Sigmas.reserve(static_cast<std::size_t>(layout.Columns) * kSigmaBands);
        for (const gis::Elements& e : row.Nodes) {
            const fullmodel::Sigmas sigma = fullmodel::SigmasAt(m, e[gis::H]);
            const bool failed = std::isnan(e[gis::H]);
            for (const double value : {sigma.D.value_or(std::nan("")), sigma.I, sigma.H, sigma.X,
                                       sigma.Y, sigma.Z, sigma.F})
                row.Sigmas.push_back(failed ? std::nan("") : value);
        }
    }
    return row;
}

// Every row in order from the north, handed to take on the calling thread.
void ComputeRows(const GridSetup& s, const char* label, const std::function<void(Row&)>& take) {
    const int rows = s.R.Layout.Rows;
    ProgressBar bar(label, rows, isatty(STDERR_FILENO) != 0);
    const int jobs = std::max(1, std::min(s.R.Jobs, rows));
    std::vector<std::unique_ptr<HeightConverter>> heights(static_cast<std::size_t>(jobs));
    int next = 0, done = 0;
    RunInOrder<int, Row>(
        jobs, 2 * jobs,
        [&]() -> std::optional<int> {
            return next < rows ? std::optional<int>(next++) : std::nullopt;
        },
        [&](int worker, int& index) {
            auto& mine = heights[static_cast<std::size_t>(worker)];
            if (!mine)
                mine = std::make_unique<HeightConverter>(s.R.HeightRef, s.R.ElevUnit);
            return ComputeRow(s, index, *mine);
        },
        [&](Row& row) {
            take(row);
            bar.Update(++done);
            return true;
        });
    bar.Finish();
}

std::optional<double> GridYear(const Request& r) {
    return FullModelYear(r.DateGiven.empty() ? r.DateText : r.DateGiven, r.Settings, CurrentYear());
}

std::map<std::string, std::string> Metadata(const Request& r, double year) {
    char yearText[32];
    std::snprintf(yearText, sizeof yearText, "%.10g", year);
    const char* unit = ElevationUnitText(r.ElevUnit);
    return {{"NORVANE_DATE", r.DateGiven.empty() ? r.DateText : r.DateGiven},
            {"NORVANE_DECIMAL_YEAR", yearText},
            {"NORVANE_ELEVATION", PreciseText(r.Elevation) + " " + unit},
            {"NORVANE_HEIGHT_REFERENCE", r.HeightRef == HeightReference::Ellipsoid
                                             ? "WGS84 ellipsoid"
                                             : "mean sea level (EGM96)"}};
}

// Tells on standard error when the date lies outside the model's years, and says whether it does:
// the GeoTIFF and the lines then keep it as NORVANE_WARNINGS, as the library's grids and lines do.
bool TellExtrapolated(const Request& r, const fullmodel::FieldEvaluator& evaluator, double year) {
    if (!evaluator.IsExtrapolated(year))
        return false;
    ReportExtrapolated(r.DateGiven.empty() ? r.DateText : r.DateGiven,
                       model::IdentityOf(evaluator.Model(), *r.Coefficients));
    return true;
}

// EGM96's geoid lies within these heights above the ellipsoid everywhere (-107 to 86 m), so a
// height above sea level farther than them from the model's stated heights is inside or outside
// them at every node alike.
constexpr double kGeoidLowest = -110, kGeoidHighest = 90; // metres

// The height at a node as the warning gives it, when the height lies outside the model's stated
// heights at some node of the grid: above the ellipsoid in km at every node alike, above sea
// level as given (the nodes' heights above the ellipsoid then differ by the geoid's).
std::optional<std::string> HeightOutsideAtSomeNode(const Request& r,
                                                   const fullmodel::FieldModel& model) {
    if (fullmodel::StatedRanges(model) == nullptr)
        return std::nullopt;
    HeightConverter heights(HeightReference::Ellipsoid, r.ElevUnit);
    const double given = static_cast<double>(r.Elevation);
    const double metres = given * heights.UnitMetres();
    if (r.HeightRef == HeightReference::Ellipsoid) {
        if (!fullmodel::IsOutsideStatedHeights(model, metres))
            return std::nullopt;
        return PreciseText(metres / 1000) + " km";
    }
    const std::string text = PreciseText(r.Elevation) + " " + ElevationUnitText(r.ElevUnit) +
                             " above sea level at some nodes";
    const bool lowOut = fullmodel::IsOutsideStatedHeights(model, metres + kGeoidLowest);
    const bool highOut = fullmodel::IsOutsideStatedHeights(model, metres + kGeoidHighest);
    if (lowOut && highOut)
        return text;
    if (!lowOut && !highOut)
        return std::nullopt;
    // Within the geoid's reach of a bound: the nodes' own heights tell.
    HeightConverter sea(HeightReference::MeanSeaLevel, r.ElevUnit);
    const gis::GridLayout& layout = r.Layout;
    for (int row = 0; row < layout.Rows; ++row)
        for (int c = 0; c < layout.Columns; ++c)
            if (fullmodel::IsOutsideStatedHeights(
                    model, sea.Metres(layout.Latitude(row),
                                      gis::WrappedLongitude(layout.Longitude(c)), given)))
                return text;
    return std::nullopt;
}

// The run's warnings for the files' metadata (extrapolated, outside the model's height range),
// each told on standard error.
std::vector<std::string> TellWarnings(const Request& r, const fullmodel::FieldEvaluator& evaluator,
                                      double year) {
    std::vector<std::string> warnings;
    if (TellExtrapolated(r, evaluator, year))
        warnings.emplace_back(kWarningExtrapolated);
    if (const auto height = HeightOutsideAtSomeNode(r, evaluator.Model())) {
        ReportOutsideHeights(*height, model::IdentityOf(evaluator.Model(), *r.Coefficients),
                             fullmodel::StatedRanges(evaluator.Model()));
        warnings.emplace_back(kWarningOutsideHeights);
    }
    return warnings;
}

void AddModel(std::map<std::string, std::string>& metadata, const fullmodel::FieldModel& model) {
    char epoch[32];
    std::snprintf(epoch, sizeof epoch, "%.1f", model.Epoch);
    metadata["NORVANE_MODEL"] = model.Name;
    metadata["NORVANE_MODEL_FILE"] = model.FileName;
    metadata["NORVANE_MODEL_EPOCH"] = epoch;
    metadata["NORVANE_MODEL_DEGREE"] = std::to_string(model.Degree);
    metadata["NORVANE_MODEL_SHA256"] = model.Sha256;
}

// The run's status once its file is written: failed nodes are said, as the library's grids say
// theirs (their values empty in CSV, the rasters' no-data NaN).
int NodeFailures(long long failures) {
    if (failures == 0)
        return kExitOk;
    return Failed(std::to_string(failures) + " node(s) failed; their values are left empty");
}

std::string CsvRowText(const gis::GridLayout& layout, const Row& row) {
    std::string text, line;
    const std::string latitude = PreciseText(layout.Latitude(row.Index));
    for (int c = 0; c < layout.Columns; ++c) {
        line = latitude + ',' + PreciseText(gis::WrappedLongitude(layout.Longitude(c)));
        for (const double value : row.Nodes[static_cast<std::size_t>(c)]) {
            line += ',';
            if (!std::isnan(value))
                line += PreciseText(value);
        }
        if (!row.Sigmas.empty())
            for (int k = 0; k < kSigmaBands; ++k) {
                const double v = row.Sigmas[static_cast<std::size_t>(c * kSigmaBands + k)];
                line += ',';
                if (!std::isnan(v))
                    line += PreciseText(v);
            }
        line += '\n';
        text += line;
    }
    return text;
}

} // namespace

namespace {

int WriteFullGrid(const Request& r, const fullmodel::FieldEvaluator& evaluator) {
    if (!IsGridFile(r.Output))
        return UsageError("--grid writes .tif or .csv files, not '" + r.Output + "'");
    const auto year = GridYear(r);
    if (!year)
        return UsageError("--date is not a date");
    const GridSetup setup{r, evaluator, *year, r.Uncertainty};
    if (gis::LowerExtension(r.Output) == ".csv") {
        // Written beside the target and put in its place when whole, as every grid file is.
        TellWarnings(r, evaluator, *year);
        gis::OutputFile file(r.Output, gis::OutputKind::Stream);
        std::string header = "latitude,longitude,D,I,H,X,Y,Z,F";
        if (r.Uncertainty)
            header += ",sigma_D,sigma_I,sigma_H,sigma_X,sigma_Y,sigma_Z,sigma_F";
        file.Write(header + "\n");
        long long failures = 0;
        ComputeRows(setup, "grid", [&](Row& row) {
            file.Write(CsvRowText(r.Layout, row));
            failures += row.Failures;
        });
        file.Commit();
        return NodeFailures(failures);
    }
    std::map<std::string, std::string> metadata = Metadata(r, *year);
    AddModel(metadata, evaluator.Model());
    if (const auto warnings = TellWarnings(r, evaluator, *year); !warnings.empty())
        metadata["NORVANE_WARNINGS"] = JoinedWarnings(warnings);
    std::vector<gis::ExtraBand> extra;
    if (r.Uncertainty)
        extra = {{"sigma_D declination uncertainty (1 sigma)", "deg"},
                 {"sigma_I inclination uncertainty (1 sigma)", "deg"},
                 {"sigma_H horizontal intensity uncertainty (1 sigma)", "nT"},
                 {"sigma_X north component uncertainty (1 sigma)", "nT"},
                 {"sigma_Y east component uncertainty (1 sigma)", "nT"},
                 {"sigma_Z vertical component uncertainty (1 sigma)", "nT"},
                 {"sigma_F total intensity uncertainty (1 sigma)", "nT"}};
    gis::GridRaster raster(r.Output, r.Layout, metadata, r.Jobs, extra);
    long long failures = 0;
    ComputeRows(setup, "grid", [&](Row& row) {
        raster.WriteRow(row.Index, row.Nodes);
        if (r.Uncertainty)
            raster.WriteExtraRow(row.Index, row.Sigmas);
        failures += row.Failures;
    });
    raster.Close();
    return NodeFailures(failures);
}

int WriteFullIsogonic(const Request& r, const fullmodel::FieldEvaluator& evaluator,
                      gis::RunEstimate estimate) {
    if (!IsLineFile(r.Output))
        return UsageError("--isogonic writes .gpkg, .geojson, .shp or .kml files, not '" +
                          r.Output + "'");
    const auto year = GridYear(r);
    if (!year)
        return UsageError("--date is not a date");
    const GridSetup setup{r, evaluator, *year, false};
    std::vector<double> declination(static_cast<std::size_t>(r.Layout.Nodes()));
    std::vector<double> horizontal(declination.size());
    ComputeRows(setup, "declination", [&](Row& row) {
        const std::size_t first = static_cast<std::size_t>(row.Index) * row.Nodes.size();
        for (std::size_t c = 0; c < row.Nodes.size(); ++c) {
            declination[first + c] = row.Nodes[c][gis::D];
            horizontal[first + c] = row.Nodes[c][gis::H];
        }
    });
    const std::vector<double> levels = gis::DeclinationLevels(r.Interval);
    // The lines held to the limits once the declination tells their vertices, then contoured
    // and written a share of the levels at a time, as the library's lines are.
    const std::vector<long long> vertices =
        gis::DeclinationCrossings(r.Layout, declination, levels);
    long long allVertices = 0;
    for (const long long v : vertices)
        allVertices += v;
    estimate.OutputBytes = gis::LineFileBytes(allVertices, static_cast<long long>(levels.size()),
                                              gis::LowerExtension(r.Output));
    RefuseBeyondEstimate(r.Force, estimate);
    std::map<std::string, std::string> metadata = Metadata(r, *year);
    AddModel(metadata, evaluator.Model());
    if (const auto warnings = TellWarnings(r, evaluator, *year); !warnings.empty())
        metadata["NORVANE_WARNINGS"] = JoinedWarnings(warnings);
    // The lines held to the model itself where the grid's interpolation strays (near the dip
    // poles), and their pieces where the field is too weak to steer by marked, as the library's
    // lines are.
    HeightConverter heights(r.HeightRef, r.ElevUnit);
    const double given = static_cast<double>(r.Elevation);
    const gis::FieldProbe probe = [&](double latitude, double longitude) {
        const gis::Elements e = SevenOf(
            evaluator.At({latitude, longitude, heights.Metres(latitude, longitude, given), *year}));
        return gis::FieldSample{e[gis::D], e[gis::H]};
    };
    gis::LineFile file(r.Output, "isogonic", "declination", true, true);
    file.SetMetadata(metadata);
    for (const auto& [first, last] : gis::LevelBatches(vertices, gis::kLineVerticesAtOnce)) {
        const std::span<const double> some(levels.data() + first, last - first);
        file.Write(gis::SplitAt180(
            gis::FitDeclinationLines(r.Layout, gis::ContourDeclination(r.Layout, declination, some),
                                     probe, declination, horizontal)));
    }
    file.Close();
    return kExitOk;
}

} // namespace

int RunFullGrid(const Request& r, const fullmodel::FieldEvaluator& evaluator) {
    gis::RunEstimate estimate =
        gis::EstimateGridFile(r.Layout, gis::LowerExtension(r.Output), r.Jobs);
    if (r.Uncertainty) { // seven more values a node
        estimate.MemoryBytes *= 2;
        estimate.OutputBytes *= 2;
    }
    RefuseBeyondEstimate(r.Force, estimate);
    try {
        return WriteFullGrid(r, evaluator);
    } catch (const gis::OutputError& e) {
        return OutputFailure(e);
    }
}

int RunFullIsogonic(const Request& r, const fullmodel::FieldEvaluator& evaluator) {
    const gis::RunEstimate estimate = gis::EstimateLineGrid(r.Layout, r.Jobs);
    RefuseBeyondEstimate(r.Force, estimate);
    try {
        return WriteFullIsogonic(r, evaluator, estimate);
    } catch (const gis::OutputError& e) {
        return OutputFailure(e);
    }
}

} // namespace norvane::calc
