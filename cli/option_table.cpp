// option_table.cpp - every option of norvane-calc, declared once: its names, value, help, reader
// and the modes it applies to; and the request read from a command line by that table.
#include "option_table.h"

#include "bearing_options.h"
#include "date_arg.h"
#include "embedded_table.h"
#include "grid_bands.h"
#include "model_choice.h"
#include "model_ranges.h"
#include "number_text.h"
#include "option_readers.h"
#include "position_text.h"
#include "usable_cores.h"

#include <algorithm>
#include <functional>
#include <thread>

namespace norvane::calc {
namespace {

bool ReadModelName(std::string_view, std::string_view value, Request& r, std::string&) {
    std::string model(value);
    for (char& c : model)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    r.ModelName = model; // model::ChooseModel refuses a name it does not know
    return true;
}

bool ReadModelFile(std::string_view, std::string_view value, Request& r, std::string&) {
    r.ModelFile = std::string(value);
    return true;
}

bool ReadModelYear(std::string_view name, std::string_view value, Request& r, std::string& error) {
    const auto year = ReadPlainWhole(value);
    if (value.size() != 4 || !year || *year < 1000) {
        error = std::string(name) + " must be a four-digit year, not '" + std::string(value) + "'";
        return false;
    }
    r.ModelYear = *year;
    return true;
}

OptionReader Position(long double Request::*member, Axis axis) {
    return [member, axis](std::string_view name, std::string_view value, Request& r,
                          std::string& error) {
        const auto v = ReadPosition(value, axis);
        if (!v) {
            error = std::string(name) + " '" + std::string(value) + "' is not a " +
                    (axis == Axis::Latitude ? "latitude" : "longitude");
            return false;
        }
        r.*member = *v;
        return true;
    };
}

bool ReadDate(std::string_view name, std::string_view value, Request& r, std::string& error) {
    r.DateGiven = std::string(value);
    std::string why;
    const auto date = model::ReadModelDate(value, r.Settings, CurrentYear(), why);
    if (!date) {
        error = std::string(name) + " " + why;
        return false;
    }
    r.Date = *date;
    r.DateText = date->DayText;
    if (r.DateText.size() > 10) {
        error = std::string(name) + " holds more than 10 characters";
        return false;
    }
    return true;
}

bool ReadElevation(std::string_view name, std::string_view value, Request& r, std::string& error) {
    r.ElevationText = std::string(value);
    static const OptionReader read = Decimal(&Request::Elevation, "kilometres");
    return read(name, value, r, error);
}

// The heights the geometry takes (CheckElevation), in kilometres whatever --elev-unit says.
bool CheckElevation(const Request& r, std::string& error) {
    const long double perUnit = r.ElevUnit == ElevationUnit::Metres ? 0.001L
                                : r.ElevUnit == ElevationUnit::Feet ? 0.0003048L
                                                                    : 1.0L;
    const long double km = r.Elevation * perUnit;
    if (km > kLowestElevation && km <= kHighestElevation)
        return true;
    error = r.ElevUnit == ElevationUnit::Kilometres
                ? "--elev must be a number of kilometres above -6000 and up to 1000000, not '" +
                      r.ElevationText + "'"
                : "--elev must lie above -6000 km and up to 1000000 km, not '" + r.ElevationText +
                      "' " + (r.ElevUnit == ElevationUnit::Metres ? "m" : "ft");
    return false;
}

bool ReadRegion(std::string_view, std::string_view value, Request& r, std::string& error) {
    const auto region = gis::ReadRegion(value, error);
    if (region)
        r.Region = *region;
    return region.has_value();
}

bool ReadHeightReference(std::string_view name, std::string_view value, Request& r,
                         std::string& error) {
    if (value == "ellipsoid")
        r.HeightRef = HeightReference::Ellipsoid;
    else if (value == "msl")
        r.HeightRef = HeightReference::MeanSeaLevel;
    else {
        error = std::string(name) + " must be ellipsoid or msl, not '" + std::string(value) + "'";
        return false;
    }
    return true;
}

bool ReadElevationUnit(std::string_view name, std::string_view value, Request& r,
                       std::string& error) {
    if (value == "km")
        r.ElevUnit = ElevationUnit::Kilometres;
    else if (value == "m")
        r.ElevUnit = ElevationUnit::Metres;
    else if (value == "ft")
        r.ElevUnit = ElevationUnit::Feet;
    else {
        error = std::string(name) + " must be km, m or ft, not '" + std::string(value) + "'";
        return false;
    }
    return true;
}

bool ReadContourElement(std::string_view name, std::string_view value, Request& r,
                        std::string& error) {
    const auto element = ReadChartElement(value);
    if (!element) {
        error = std::string(name) +
                " must name an element: D, I, H, X, Y, Z, F, dD, dI, dH, dX, dY, dZ or dF, not '" +
                std::string(value) + "'";
        return false;
    }
    r.ContourElement = *element;
    return true;
}

// --interval: degrees of declination for --isogonic, the element's unit for --contours.
bool ReadInterval(std::string_view name, std::string_view value, Request& r, std::string& error) {
    r.IntervalGiven = true;
    if (r.Which == Mode::Isogonic)
        return Decimal(&Request::Interval, "degrees",
                       {0.001L, 180, "from 0.001 to 180"})(name, value, r, error);
    const auto v = ReadPointDecimal(value);
    if (!v || !(*v > 0) || *v > 1e6L) {
        error = std::string(name) +
                " must be a number above 0 in the element's unit, up to "
                "1000000, not '" +
                std::string(value) + "'";
        return false;
    }
    r.Interval = static_cast<double>(*v);
    return true;
}

// --step: degrees between the nodes of a grid, years between the steps of a series.
bool ReadStep(std::string_view name, std::string_view value, Request& r, std::string& error) {
    if (r.Which == Mode::Poles || r.Which == Mode::Series)
        return Decimal(&Request::YearStep, "years",
                       {0.0001L, 1000, "from 0.0001 to 1000"})(name, value, r, error);
    if (r.Which == Mode::Table) {
        r.TableStepGiven = true;
        const auto v = ReadPointDecimal(value);
        if (!v || !IsTableStep(static_cast<double>(*v))) {
            error = std::string(name) +
                    " must divide 180 degrees in whole multiples of 0.25 (45, 30, 10, 5, 2.5, 1, "
                    "0.5, 0.25, ...), not '" +
                    std::string(value) + "'";
            return false;
        }
        r.TableStep = static_cast<double>(*v);
        return true;
    }
    return Decimal(&Request::Step, "degrees")(name, value, r, error);
}

bool ReadRegistration(std::string_view name, std::string_view value, Request& r,
                      std::string& error) {
    if (value != "node" && value != "cell") {
        error = std::string(name) + " must be node or cell, not '" + std::string(value) + "'";
        return false;
    }
    r.CellRegistration = value == "cell";
    return true;
}

bool ReadBandList(std::string_view, std::string_view value, Request& r, std::string& error) {
    r.Bands = ReadBands(value, error);
    return r.Bands.has_value();
}

bool ReadSampleType(std::string_view name, std::string_view value, Request& r, std::string& error) {
    if (value != "float32" && value != "float64") {
        error = std::string(name) + " must be float32 or float64, not '" + std::string(value) + "'";
        return false;
    }
    r.TypeGiven = true;
    r.Float32 = value == "float32";
    return true;
}

bool ReadMaxError(std::string_view name, std::string_view value, Request& r, std::string& error) {
    const auto v = ReadPointDecimal(value);
    if (!v || !(*v > 0) || *v > 180) {
        error = std::string(name) + " must be a number of degrees above 0, up to 180, not '" +
                std::string(value) + "'";
        return false;
    }
    r.MaxError = static_cast<double>(*v);
    return true;
}

// --from: the first year of --poles and --series, the bearing's frame in one point and the batch.
// --from and --to: a decimal year; for --series also an ISO 8601 date, with a time and a zone
// if need be, read as --date reads it, into its instant's decimal year (a model at full degree
// is evaluated at the instant, the tables at the UTC day that holds it).
OptionReader SeriesYear(double Request::*member) {
    return [member](std::string_view name, std::string_view value, Request& r, std::string& error) {
        const bool iso = value.size() >= 10 && value[4] == '-' && value[7] == '-';
        if (r.Which != Mode::Series || ReadPointDecimal(value))
            return Decimal(member, "years")(name, value, r, error);
        if (!iso) {
            error = std::string(name) + " '" + std::string(value) +
                    "' is neither a decimal year nor an ISO 8601 date (YYYY-MM-DD, a time and a "
                    "zone if need be)";
            return false;
        }
        std::string why;
        const auto date = model::ReadModelDate(value, r.Settings, CurrentYear(), why);
        if (!date || date->Year == 0) {
            error = std::string(name) + " " +
                    (date ? "'" + std::string(value) + "' is not a date" : why);
            return false;
        }
        r.*member = date->Year;
        return true;
    };
}

bool ReadFrom(std::string_view name, std::string_view value, Request& r, std::string& error) {
    if (r.Which == Mode::Point || r.Which == Mode::Batch)
        return ReadBearingFrom(name, value, r, error);
    return SeriesYear(&Request::FromYear)(name, value, r, error);
}

// A mode's own option: the table's Selects sets the mode.
OptionReader ModeOption() {
    return [](std::string_view, std::string_view, Request&, std::string&) { return true; };
}

// The table. Its order is the order of the usage within each group, and the order in which the
// values are read (so the first wrong value is the one reported).
const OptionSpec kOptions[] = {
    {"--model", "", "NAME",
     "IGRF (IGRF-14, IGRF14.shc, 1900 to 2030), WMM (the WMM2010.COF ... WMM2025.COF whose five "
     "years hold the date, or --year) or WMMHR (WMMHR2025.COF), each the official file at its "
     "full degree; with --tables the library's NAMEyyyy.MD tables instead (IGRF or WMM)",
     OptionGroup::Model, kAllModes, ReadModelName, 0, std::nullopt, "IGRF WMM WMMHR"},
    {"--year", "", "YEAR",
     "four-digit model year, rounded down to a multiple of 5: the WMM's epoch, or with --tables "
     "the year of the .MD file; default: the year of --date (or of today), rounded down to a "
     "multiple of 5 and within the shipped years (IGRF 1900 to 2025, WMM 2010 to 2025). Not "
     "with IGRF at its full degree, whose one file holds every year",
     OptionGroup::Model, kAllModes, ReadModelYear},
    {"--tables", "", "",
     "evaluate with the library's own 13 x 13 .MD tables (degree 12, dates to the day, no "
     "uncertainty), as ZELKORC gives them, instead of the official file at its full degree",
     OptionGroup::Model, kAllModes, Flag(&Request::Tables)},
    {"--model-file", "", "PATH",
     "evaluate this file instead: a .MD file with the library's tables (the epoch comes from "
     "its name), a World Magnetic Model .COF (WMM2010.COF ... WMM2025.COF, WMMHR2025.COF) or an "
     "IAGA .shc (IGRF14.shc) at its full degree; a name without a directory that is not in the "
     "working directory is looked for beside this program. Not with --model or --year",
     OptionGroup::Model, kAllModes, ReadModelFile},
    {"--coefficients", "", "FILE", "another name for --model-file", OptionGroup::Model, kAllModes,
     ReadModelFile},
    {"--height-ref", "", "REF",
     "what --elev and the batch's elev are measured from, ellipsoid (WGS84, the default) or msl "
     "(mean sea level: the EGM96 geoid of PROJ's egm96_15.gtx)",
     OptionGroup::Model, kAllModes, ReadHeightReference, 0, std::nullopt, "ellipsoid msl"},
    {"--elev-unit", "", "UNIT",
     "the unit of --elev and the batch's elev, km (the default), m or ft", OptionGroup::Model,
     kAllModes, ReadElevationUnit, 0, std::nullopt, "km m ft"},

    {"--lat", "", "LAT", "latitude, degrees: 45.5, -45.5, 45.5N, 45:30.0N, 45:30S",
     OptionGroup::Point, kPoint | kSeries, Position(&Request::Latitude, Axis::Latitude),
     kPoint | kSeries},
    {"--lon", "", "LON", "longitude, degrees: -73.6, 73.6W, 73:36W, 73:36.0E", OptionGroup::Point,
     kPoint | kSeries, Position(&Request::Longitude, Axis::Longitude), kPoint | kSeries},
    {"--date", "", "DATE",
     "in the regional short date order (as the library reads it), ISO YYYY-MM-DD or a decimal "
     "year such as 2022.5; default today",
     OptionGroup::Point, kPoint | kGrids | kContours | kZones | kTable, ReadDate},
    {"--elev", "", "KM",
     "elevation above the ellipsoid in kilometres, above -6000 and up to 1000000; default 0. "
     "Outside the heights a model is stated for (the WMM's .MD and .COF files and "
     "WMMHR2025.COF: -1 to 850 km above the ellipsoid; the IGRF states none) the results carry "
     "the warning \"outside the model's height range\"",
     OptionGroup::Point, kPoint | kGrids | kCharts | kTable, ReadElevation},
    {"--precise", "", "", "also print the values with full precision", OptionGroup::Point,
     kPoint | kBatch, Flag(&Request::Precise)},
    {"--verbose", "", "",
     "also tell on standard error what the values come from, in one line: the model (name, "
     "file, epoch, degree, SHA-256), the date in ISO 8601 and the elevation with its unit and "
     "reference (the batch: the date of each line, its elev column's unit and reference)",
     OptionGroup::Point, kPoint | kBatch, Flag(&Request::Verbose)},

    {"--elements", "", "",
     "prints instead declination D, inclination I, the intensities H, X, Y, Z and F, their "
     "annual change (the model's own rate; with --tables from a second call 365 days later), the "
     "grid variation GV (latitudes of 55 "
     "degrees and more), the UTM/UPS zone, its convergence and the grid declination, and the "
     "warnings \"compass unreliable\" (H below 2000 nT), \"caution\" (below 6000 nT), "
     "\"extrapolated\" (date outside the model file's years) and \"outside the model's "
     "height range\"",
     OptionGroup::Elements, kPoint | kBatch, Flag(&Request::Elements)},
    {"--json", "", "", "the same as one JSON object (one per line with --batch and --series)",
     OptionGroup::Elements, kPoint | kBatch | kSeries, Flag(&Request::Json)},
    {"--bearing", "", "DEG",
     "a bearing, 0 to 360 degrees clockwise from the north of --from: also given in all three "
     "frames, true, magnetic and grid (true = magnetic + D, grid = true - the convergence), "
     "with the magnetic bearing's 1-sigma (that of D, where the model publishes one: "
     "a WMM at full degree; empty or null where H is below 2000 nT, where a magnetic "
     "bearing has no meaning). The elements and JSON gain bearing_true, bearing_magnetic, "
     "bearing_grid and sigma_bearing_magnetic (degrees), the batch's and the series' lines the "
     "columns of those names, the plain values their lines",
     OptionGroup::Elements, kPoint | kBatch | kSeries, ReadBearingDegrees},
    {"--bearing-from", "", "FRAME",
     "the frame of --bearing: true (the default), magnetic or grid; with one point and the "
     "batch also --from FRAME",
     OptionGroup::Elements, kPoint | kBatch | kSeries, ReadBearingFrom, 0, std::nullopt,
     "true magnetic grid"},
    {"--grid-crs", "", "EPSG:CODE",
     "grid north of this projected CRS, by PROJ's meridian convergence, instead of the UTM/UPS "
     "zone's (EPSG:3413, EPSG:27700, ...); the grid bearing is empty or null where PROJ gives "
     "none",
     OptionGroup::Elements, kPoint | kBatch | kSeries, ReadGridCrs},

    {"--batch", "", "",
     "reads lines \"date,lat,lon,elev\" from standard input and writes one line "
     "\"status,Variation,B_r,BTheta,B_Phi,Bx,By,Bz\" per input line, after a header line. The "
     "status is 0 on success, 1 (model file missing), 2 (model file unreadable), 3 (date "
     "unreadable), 9 (not completed) or \"input\" (a field does not read); failed lines leave the "
     "values empty. An input line \"date,lat,lon,elev\" is taken as a header and skipped. A first "
     "line that names columns (lat or latitude, lon or longitude, elev, alt or height, date or "
     "time; in any letter case and order, elev optional: 0) is the header of the lines after it, "
     "each of as many columns split at every comma; the lines without such a header are read as "
     "\"date,lat,lon,elev\". Numbers "
     "in batch mode always use '.' and a signed variation. With --elements each line also holds "
     "D,I,H,X,Y,Z,F, dD_dt,dI_dt,dH_dt,dX_dt,dY_dt,dZ_dt,dF_dt, "
     "GV,grid_zone,grid_declination,warnings (degrees, nT, per year; GV empty below 55 degrees of "
     "latitude, rates of D, I and H "
     "empty where H is 0, warnings joined by ';'); a model at full degree adds "
     "sigma_D,sigma_I,sigma_H,sigma_X,sigma_Y,sigma_Z,sigma_F (empty where it publishes none). "
     "A date may carry a time and a zone (2025-06-15T12:30:00Z, +02:00); the first line whose "
     "time does not read is told on standard error with its number.",
     OptionGroup::Batch, kBatch, ModeOption(), 0, Mode::Batch},
    {"--keep-columns", "", "",
     "copy the input's other columns, those its header names besides lat, lon, elev and date, "
     "to each output line: first, under their names (in JSON the object \"input\" of their "
     "texts)",
     OptionGroup::Batch, kBatch, Flag(&Request::KeepColumns)},

    {"--grid", "", "",
     "the field at every grid node of the region into -o FILE: a GeoTIFF (.tif) in EPSG:4326, "
     "one Float64 band each for D, I (degrees), H, X, Y, Z, F (nT), each node the centre of its "
     "pixel; netCDF (.nc) with the CF conventions (coordinates lat and lon, one variable per "
     "band with units and long_name, the model as global attributes); or CSV (.csv) with lines "
     "\"latitude,longitude,D,I,H,X,Y,Z,F\"",
     OptionGroup::Grids, kGrid, ModeOption(), 0, Mode::Grid},
    {"--isogonic", "", "",
     "lines of equal declination into -o FILE (.gpkg, .geojson, .shp or .kml), line features "
     "with the attributes \"declination\" (degrees, east positive), \"blackout\" (1 where H is "
     "below 2000 nT), \"label\" (the level in degrees with E or W, as charts print it) and "
     "\"direction\" (E, W or agonic)",
     OptionGroup::Grids, kIsogonic, ModeOption(), 0, Mode::Isogonic},
    {"--region", "", "W/E/S/N",
     "degrees; default -180/180/-90/90; W above E crosses the 180th meridian", OptionGroup::Grids,
     kGrids | kContours, ReadRegion},
    {"--step", "", "DEG",
     "grid spacing; nodes at whole multiples of it, both ends included; "
     "default 1. With --poles and --series: years between two steps, default 1. With --table: "
     "degrees between its nodes, a whole multiple of 0.25 that divides 180, default 10",
     OptionGroup::Grids, kGrids | kContours | kZones | kPoles | kSeries | kTable, ReadStep},
    {"--interval", "", "DEG",
     "between two lines of equal declination, 0.001 to 180; default 10. With --contours: in the "
     "element's unit, default the element's own (D and I 10 degrees, H, X, Y and F 2000 nT, Z "
     "5000 nT, dD and dI 5 minutes of arc a year, the other annual changes 20 nT a year)",
     OptionGroup::Grids, kIsogonic | kContours, ReadInterval},
    {"--registration", "", "KIND",
     "node (the default): the nodes at the multiples of --step, each the centre of its pixel, so "
     "that a world grid's raster reaches half a step beyond 180 and 90 degrees; cell: the "
     "centres of the cells between the multiples, so that it covers exactly -180 to 180 and -90 "
     "to 90 and reprojects to any CRS (GMT's gridline and pixel registration)",
     OptionGroup::Grids, kGrid, ReadRegistration, 0, std::nullopt, "node cell"},
    {"--bands", "", "LIST",
     "the bands (columns of a CSV) of --grid, in this order, from D, I, H, X, Y, Z, F, dD_dt, "
     "dI_dt, dH_dt, dX_dt, dY_dt, dZ_dt, dF_dt (per year), GV, grid_declination and, with "
     "--coefficients and a model that publishes an error model, sigma_D ... sigma_F; default "
     "the seven elements",
     OptionGroup::Grids, kGrid, ReadBandList},
    {"--type", "", "TYPE",
     "the raster's samples, float64 (the default) or float32 (half the size; about 7 "
     "significant digits)",
     OptionGroup::Grids, kGrid, ReadSampleType, 0, std::nullopt, "float32 float64"},
    {"--cog", "", "", "write the GeoTIFF as a Cloud-Optimized GeoTIFF (tiled, with overviews)",
     OptionGroup::Grids, kGrid, Flag(&Request::Cog)},
    {"--uncertainty", "", "",
     "with a model at full degree that publishes an error model: the GeoTIFF gains the "
     "bands sigma_D ... sigma_F and the CSV the columns of the same names",
     OptionGroup::Grids, kGrid, Flag(&Request::Uncertainty)},
    {"-o", "--output", "FILE",
     "the output file; its extension chooses the format. - is standard output: CSV for --grid "
     "and --poles, GeoJSON for the lines and --zones, JSON for --table (-.csv, -.geojson or "
     "-.json choose; a file of such a name is ./-.csv)",
     OptionGroup::Grids, kGrids | kContours | kZones | kPoles | kTable, Text(&Request::Output),
     kGrids | kContours | kZones | kPoles | kTable},
    {"--force", "", "",
     "run even when the estimate before the run passes its limits (50 million nodes, 2 GB or "
     "half the memory, a 1 GB file)",
     OptionGroup::Grids, kGrids | kContours | kZones, Flag(&Request::Force)},

    {"--contours", "", "ELEMENT",
     "lines of equal value of one element into -o FILE (.gpkg, .geojson, .shp, .kml): D, I, H, X, "
     "Y, "
     "Z, F or the annual change of one, dD, dI, dH, dX, dY, dZ, dF (degrees, nT, per year, as "
     "--elements gives them); line features with the attributes \"value\" and \"element\". D's "
     "lines are drawn as --isogonic draws them, with its attribute \"blackout\" (1 where H is "
     "below 2000 nT); the annual change of D is left out where H is below 2000 nT",
     OptionGroup::Charts, kContours, ReadContourElement, 0, Mode::Contours,
     "D I H X Y Z F dD dI dH dX dY dZ dF"},
    {"--poles", "", "",
     "the dip poles (where H is 0, solved by Newton's method to a millionth of a degree) and the "
     "geomagnetic poles (the axis of the degree-1 dipole), north and south, at each step from "
     "--from to --to, into -o FILE: CSV (.csv) with lines "
     "\"year,kind,hemisphere,latitude,longitude,model\" (kind dip or geomagnetic, hemisphere N or "
     "S), or point features (.geojson, .gpkg, .shp, .kml)",
     OptionGroup::Charts, kPoles, ModeOption(), 0, Mode::Poles},
    {"--zones", "", "",
     "the regions where H is below 2000 nT (zone \"blackout\") and below 6000 nT (zone "
     "\"caution\", the blackout regions within it) on the world grid of --step, as "
     "multipolygon features into -o FILE (.gpkg, .geojson, .shp or .kml)",
     OptionGroup::Charts, kZones, ModeOption(), 0, Mode::Zones},
    {"--series", "", "",
     "the field elements at --lat, --lon at each step from --from to --to: the lines of --batch "
     "--elements with the date first (\"date,status,...\"), or with --json one object per line "
     "with a \"date\" member; each carries the model file last. The date is the day's ISO date "
     "for the tables, the exact decimal year evaluated (2027.5) at full degree",
     OptionGroup::Charts, kSeries, ModeOption(), 0, Mode::Series},
    {"--from", "", "YEAR",
     "the first year of --poles and --series (a decimal year; for --series also an ISO 8601 "
     "date, with a time and a zone if need be: 2025-06-15, 2025-06-15T12:30:00Z, "
     "2025-06-15T14:30+02:00, evaluated at its instant at full degree and at its UTC day with "
     "--tables); with one point and the batch, the frame of --bearing (true, magnetic or grid)",
     OptionGroup::Charts, kPoles | kSeries | kPoint | kBatch, ReadFrom, kPoles | kSeries},
    {"--to", "", "YEAR", "the last year (as --from takes it, not before --from)",
     OptionGroup::Charts, kPoles | kSeries, SeriesYear(&Request::ToYear), kPoles | kSeries},

    {"--table", "", "",
     "a table of D, I and F on a regular world grid (--step, default 10 degrees) for firmware, "
     "into -o FILE: a C header (.h) of int32_t arrays with their scales, the grid's origin and "
     "step, the model's name, epoch and SHA-256, the date, and a bilinear lookup in C "
     "(norvane_table_lookup, norvane_table_D_at, ...; C99 and C++); JSON (.json) or CSV "
     "(.csv). Its worst bilinear error against the model on a 0.25-degree grid, per element, "
     "where H is 2000 nT or more, goes to standard error and into the file",
     OptionGroup::Charts, kTable, ModeOption(), 0, Mode::Table},
    {"--rates", "", "", "with --table: the annual change of D, I and F too (dD_dt, dI_dt, dF_dt)",
     OptionGroup::Charts, kTable, Flag(&Request::TableRates)},
    {"--max-error", "", "DEG",
     "with --table: the coarsest step whose worst error in D and in I is at most DEG degrees, "
     "instead of --step",
     OptionGroup::Charts, kTable, ReadMaxError},

    {"--jobs", "", "N",
     "threads computing the batch lines or the grid; default: every core the program may run on "
     "(taskset, a container's CPU set). The output is the same, in input order, whatever N; lines "
     "typed at a terminal are answered one at a time.",
     OptionGroup::Threads, kBatch | kGrids | kCharts | kTable,
     Whole(&Request::Jobs, "threads", {1, 1024, "from 1 to 1024"})},

    {"--help", "-h", "", "print this text", OptionGroup::Other, kAllModes, Flag(&Request::Help)},
    {"--version", "", "", "print the program's name and version", OptionGroup::Other, kAllModes,
     Flag(&Request::Version)},
};

const ModeSpec kModes[] = {
    {Mode::Point, "one point", "--lat and --lon are required (or --batch)",
     "[MODEL] --lat LAT --lon LON [--date DATE] [--elev KM] [--precise]\n"
     "[--elements | --json]"},
    {Mode::Batch, "--batch", "",
     "[MODEL] --batch [--precise] [--elements | --json] [--jobs N] < points.csv"},
    {Mode::Grid, "--grid", "--grid and --isogonic need -o FILE",
     "[MODEL] --grid [--region W/E/S/N] [--step DEG] [--date DATE] [--elev KM]\n"
     "[--jobs N] -o FILE.tif|FILE.csv"},
    {Mode::Isogonic, "--isogonic", "--grid and --isogonic need -o FILE",
     "[MODEL] --isogonic [--interval DEG] [--region ...] [--step DEG] ...\n"
     "    -o FILE.gpkg|FILE.geojson|FILE.shp|FILE.kml"},
    {Mode::Contours, "--contours", "--contours needs -o FILE",
     "[MODEL] --contours ELEMENT [--interval V] [--region ...] [--step DEG] ...\n"
     "    -o FILE.gpkg|FILE.geojson|FILE.shp|FILE.kml"},
    {Mode::Poles, "--poles", "--poles needs --from, --to and -o FILE",
     "[MODEL] --poles --from YEAR --to YEAR [--step YEARS] [--jobs N]\n"
     "    -o FILE.csv|FILE.geojson|FILE.shp"},
    {Mode::Zones, "--zones", "--zones needs -o FILE",
     "[MODEL] --zones [--step DEG] [--date DATE] [--elev KM]\n"
     "    -o FILE.gpkg|FILE.geojson|FILE.shp|FILE.kml"},
    {Mode::Table, "--table", "--table needs -o FILE",
     "[MODEL] --table [--step DEG | --max-error DEG] [--rates] [--date DATE]\n"
     "    [--elev KM] -o FILE.h|FILE.json|FILE.csv"},
    {Mode::Series, "--series", "--series needs --from, --to, --lat and --lon",
     "[MODEL] --series --from YEAR --to YEAR [--step YEARS] --lat LAT --lon LON\n"
     "    [--json] [--jobs N]"},
};

const OptionRule kRules[] = {
    {OptionRule::Exclusive,
     "--model-file",
     {"--model", "--year"},
     kAllModes,
     "--model-file cannot be combined with --model or --year"},
    {OptionRule::Exclusive,
     "--coefficients",
     {"--model-file"},
     kAllModes,
     "--coefficients is another name for --model-file: give one of them"},
    {OptionRule::Exclusive,
     "--coefficients",
     {"--model", "--year"},
     kAllModes,
     "--coefficients cannot be combined with --model or --year"},
    {OptionRule::OnlyWith,
     "--bearing-from",
     {"--bearing"},
     kAllModes,
     "--bearing-from applies with --bearing only",
     true},
    {OptionRule::OnlyWith,
     "--grid-crs",
     {"--bearing"},
     kAllModes,
     "--grid-crs applies with --bearing only",
     true},
    // --from is the bearing's frame in these modes, a year in the charts'.
    {OptionRule::OnlyWith,
     "--from",
     {"--bearing"},
     kPoint | kBatch,
     "--from applies to --poles and --series, or with --bearing",
     true},
    {OptionRule::Exclusive,
     "--from",
     {"--bearing-from"},
     kPoint | kBatch,
     "--from and --bearing-from name the same frame: give one",
     true},
};

const GroupSpec kGroups[] = {
    {OptionGroup::Model, "Model",
     "Without these options the model is IGRF-14 (IGRF14.shc) at its full degree, as NOAA's "
     "calculators give it: the official file, dates as exact instants, heights above WGS84. "
     "--tables gives the library's own records instead, those of ZELKORC and the windows: the "
     "file NAME YEAR.MD of the date's five years, looked for in the directory of this program. "
     "Results for a date outside a model's years are extrapolated, and say so (on standard error "
     "for the plain output and the grids and lines). Every model file at full degree is named "
     "with its epoch, degree and SHA-256 in the elements, JSON and files, with the published "
     "1-sigma uncertainty where the model has one (the WMM's).",
     ""},
    {OptionGroup::Point, "One point", "",
     "Prints Variation (degrees, E or W), B_r, BTheta, B_Phi, Bx, By and Bz (nT)."},
    {OptionGroup::Elements, "Field elements", "", ""},
    {OptionGroup::Batch, "Batch", "", ""},
    {OptionGroup::Grids, "Grids and lines", "--date and --elev apply as for one point.",
     "A progress bar goes to standard error when it is a terminal."},
    {OptionGroup::Charts, "Charts",
     "With --tables and without --model-file and --year, --poles and --series take at each step "
     "the model file of its own five years (IGRF from 1900 to 2030, WMM from 2010 to 2030); "
     "otherwise the years must lie within the one file's span (IGRF-14: 1900 to 2030). The "
     "charts take heights above the ellipsoid (--height-ref msl is refused).",
     "Every file carries the model and the date: as the metadata of a GeoPackage, as members of "
     "a GeoJSON feature collection, as attributes of a shapefile's features."},
    {OptionGroup::Threads, "Threads", "", ""},
    {OptionGroup::Other, "Other", "", ""},
};

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

const ModeSpec& SpecOf(Mode mode) {
    return *std::find_if(std::begin(kModes), std::end(kModes),
                         [mode](const ModeSpec& m) { return m.Which == mode; });
}

std::string ModeNames(ModeSet modes) {
    std::vector<std::string_view> names;
    for (const ModeSpec& m : kModes)
        if (modes & Only(m.Which))
            names.push_back(m.Name);
    return Listed(names);
}

// The given options that do not apply to the mode refuse the command line.
bool CheckModes(const std::vector<const std::string*>& given, Mode mode, std::string& error) {
    std::vector<std::string_view> misplaced;
    const OptionSpec* first = nullptr;
    for (std::size_t i = 0; i < std::size(kOptions); ++i)
        if (given[i] != nullptr && !(kOptions[i].Modes & Only(mode))) {
            misplaced.push_back(kOptions[i].Name);
            first = first != nullptr ? first : &kOptions[i];
        }
    if (misplaced.empty())
        return true;
    error = misplaced.size() == 1
                ? std::string(first->Name) + " applies to " + ModeNames(first->Modes) + " only"
                : Listed(misplaced) + " do not apply to " + std::string(SpecOf(mode).Name);
    return false;
}

// The first rule of the phase (afterValues) that the options given in mode break refuses the
// command line.
bool CheckRules(const std::function<bool(std::string_view)>& isGiven, Mode mode, bool afterValues,
                std::string& error) {
    for (const OptionRule& rule : kRules) {
        if (rule.AfterValues != afterValues || !(rule.Modes & Only(mode)) || !isGiven(rule.Option))
            continue;
        const bool other = std::any_of(rule.Others.begin(), rule.Others.end(),
                                       [&](auto name) { return !name.empty() && isGiven(name); });
        if (other == (rule.Is == OptionRule::Exclusive)) {
            error = std::string(rule.Message);
            return false;
        }
    }
    return true;
}

} // namespace

std::span<const OptionRule> RuleTable() {
    return kRules;
}

std::span<const OptionSpec> OptionTable() {
    return kOptions;
}

std::span<const ModeSpec> ModeTable() {
    return kModes;
}

std::span<const GroupSpec> GroupTable() {
    return kGroups;
}

std::optional<Request> ReadRequest(const std::vector<std::string>& args,
                                   const RegionalSettings& settings, std::string& error) {
    // The texts given, by the option's place in the table; an option without a value holds "".
    std::vector<std::string> texts(std::size(kOptions));
    std::vector<const std::string*> given(std::size(kOptions), nullptr);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const std::size_t eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        const auto match =
            std::find_if(std::begin(kOptions), std::end(kOptions), [&](const OptionSpec& o) {
                return name == o.Name || (!o.Alias.empty() && name == o.Alias);
            });
        if (match == std::end(kOptions) || (match->ValueName.empty() && eq != arg.npos)) {
            error = !arg.starts_with("-") ? "unexpected argument '" + std::string(arg) + "'"
                    : match == std::end(kOptions)
                        ? "unknown option '" + std::string(name) + "'"
                        : "option '" + std::string(name) + "' takes no value";
            return std::nullopt;
        }
        const std::size_t at = static_cast<std::size_t>(match - std::begin(kOptions));
        std::string value;
        if (!match->ValueName.empty()) {
            if (eq != std::string_view::npos) {
                value = std::string(arg.substr(eq + 1));
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                error = "option '" + std::string(name) + "' needs a value";
                return std::nullopt;
            }
            if (given[at] != nullptr) {
                error = "option '" + std::string(name) + "' given twice";
                return std::nullopt;
            }
        }
        texts[at] = std::move(value);
        given[at] = &texts[at];
    }

    Request r;
    r.Settings = settings;
    const auto isGiven = [&](std::string_view name) {
        for (std::size_t i = 0; i < std::size(kOptions); ++i)
            if (kOptions[i].Name == name)
                return given[i] != nullptr;
        return false;
    };
    r.Help = isGiven("--help");
    r.Version = isGiven("--version");
    if (r.Help || r.Version)
        return r;

    // The mode: the one mode option given, or one point.
    std::vector<std::string_view> modeOptions;
    for (std::size_t i = 0; i < std::size(kOptions); ++i)
        if (given[i] != nullptr && kOptions[i].Selects) {
            modeOptions.push_back(kOptions[i].Name);
            r.Which = *kOptions[i].Selects;
        }
    if (modeOptions.size() > 1) {
        error = Listed(modeOptions) + " cannot be combined";
        return std::nullopt;
    }
    if (!CheckRules(isGiven, r.Which, false, error) || !CheckModes(given, r.Which, error))
        return std::nullopt;
    for (std::size_t i = 0; i < std::size(kOptions); ++i)
        if (given[i] == nullptr && (kOptions[i].RequiredIn & Only(r.Which))) {
            error = std::string(SpecOf(r.Which).Missing);
            return std::nullopt;
        }

    // The defaults that are not constants, then the values given.
    const DateOrder order = OrderOf(settings.ShortDateFormat);
    r.DateText = TodayText(order, settings.DateSeparator);
    {
        std::string unused;
        r.Date = *model::ReadModelDate(r.DateText, settings, CurrentYear(), unused);
    }
    r.Jobs = UsableCores();
    for (std::size_t i = 0; i < std::size(kOptions); ++i)
        if (given[i] != nullptr && !kOptions[i].Read(kOptions[i].Name, *given[i], r, error))
            return std::nullopt;

    // What follows from several values.
    if (!CheckRules(isGiven, r.Which, true, error))
        return std::nullopt;
    if (isGiven("--elev") && !CheckElevation(r, error))
        return std::nullopt;
    // -o -: standard output in the mode's text format.
    if (r.Output == "-")
        r.Output = r.Which == Mode::Grid || r.Which == Mode::Poles ? "-.csv"
                   : r.Which == Mode::Table                        ? "-.json"
                                                                   : "-.geojson";
    if (r.Which == Mode::Contours && !r.IntervalGiven)
        r.Interval = DefaultChartInterval(r.ContourElement);
    if (r.Which == Mode::Grid || r.Which == Mode::Isogonic || r.Which == Mode::Contours ||
        r.Which == Mode::Zones) {
        const auto layout = r.CellRegistration ? gis::CellLayoutOf(r.Region, r.Step, error)
                                               : gis::LayoutOf(r.Region, r.Step, error);
        if (!layout)
            return std::nullopt;
        error = gis::ThinLayoutError(*layout);
        if (!error.empty())
            return std::nullopt;
        r.Layout = *layout;
    }
    if (!ResolveModel(r, error))
        return std::nullopt;
    return r;
}

} // namespace norvane::calc
