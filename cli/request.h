// request.h - one run of norvane-calc as the option table hands it on: its mode and its values,
// read and checked.
#pragma once

#include "bearing_request.h"
#include "chart_element.h"
#include "grid_layout.h"
#include "model_date.h"
#include "model_lookup.h"
#include "regional.h"

#include <optional>
#include <string>
#include <vector>

namespace norvane::calc {

// What a run does. One point is the mode without a mode option; each other mode has its own
// option (--batch, --grid, --isogonic, --contours, --poles, --zones, --series).
enum class Mode { Point, Batch, Grid, Isogonic, Contours, Poles, Zones, Series, Table };

// What --elev (and the batch's elev column) is measured from, and in which unit; the full
// models' options (--height-ref, --elev-unit).
enum class HeightReference { Ellipsoid, MeanSeaLevel };
enum class ElevationUnit { Kilometres, Metres, Feet };

struct Request {
    Mode Which = Mode::Point;
    bool Help = false;    // --help: print the usage and nothing else
    bool Version = false; // --version

    // The model: --model, --year, --model-file (or its other name --coefficients) and --tables,
    // resolved into the file and the engine that evaluates it (model::ChooseModel): without any
    // of them IGRF-14 at its full degree.
    std::optional<std::string> ModelName; // as given
    int ModelYear = 0;                    // 0: not given
    std::optional<std::string> ModelFile; // --model-file or --coefficients, as given
    bool Tables = false;                  // --tables: the library's .MD tables
    model::ModelChoice Model;             // the file and its engine
    // The .MD file the library reads, 1 to 255 characters, when the engine is the tables.
    std::string ModelPath;
    // The official coefficient file (.COF, .shc) evaluated at its full degree, when the engine
    // is the full degree: Model's path.
    std::optional<std::string> Coefficients;
    HeightReference HeightRef = HeightReference::Ellipsoid;
    ElevationUnit ElevUnit = ElevationUnit::Kilometres;
    bool Uncertainty = false; // --grid --uncertainty: the model's 1-sigma bands as well

    // The point and the date (one point, the grids).
    std::string DateText;  // in the library's regional order, at most 10 characters
    std::string DateGiven; // --date as given (a full model reads it as an exact decimal year)
    model::ModelDate Date; // --date (or today) as both engines take it
    long double Latitude = 0;
    long double Longitude = 0;
    long double Elevation = 0; // in ElevUnit, from HeightRef
    std::string ElevationText; // as given, for the messages

    // What is printed (one point, batch).
    bool Precise = false;
    bool Verbose = false; // --verbose: the run's provenance on standard error
    bool Elements = false;
    bool Json = false;
    bool KeepColumns = false; // --keep-columns: the batch input's other columns copied
    // --bearing (one point, batch, series): the bearing to give in the three frames.
    std::optional<BearingRequest> Bearing;

    // The grids and lines.
    gis::GridRegion Region;
    double Step = 1;
    gis::GridLayout Layout;        // the nodes of Region at multiples of Step
    bool CellRegistration = false; // --registration cell: the centres of the cells between them
    // --bands (indexes into BandKinds()), --type float32 (whether --type was given), --cog.
    std::optional<std::vector<int>> Bands;
    bool Float32 = false;
    bool TypeGiven = false;
    bool Cog = false;
    double Interval = 10; // between two lines of equal declination
    std::string Output;   // -o
    bool Force = false;   // --force: beyond the estimated limits

    // The charts: the element of --contours (and whether --interval was given, else the
    // element's own default), the years of --poles and --series.
    ChartElement ContourElement = ChartElement::D;
    bool IntervalGiven = false;
    double FromYear = 0; // --from
    double ToYear = 0;   // --to
    double YearStep = 1; // --step of --poles and --series, years

    // --table: the step of its nodes (degrees; whether --step was given), the annual changes
    // (--rates) and the worst error its step is chosen for (--max-error, degrees).
    double TableStep = 10;
    bool TableStepGiven = false;
    bool TableRates = false;
    std::optional<double> MaxError;

    int Jobs = 1; // threads (batch, grids)

    RegionalSettings Settings; // the library's own, as read at start-up
};

} // namespace norvane::calc
