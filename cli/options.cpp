// options.cpp - the command line of norvane-calc, read into texts without judging their values.
#include "options.h"

#include <string_view>

namespace norvane::calc {
namespace {

struct ValueOption {
    std::string_view Name;
    std::optional<std::string> Options::*Field;
};

constexpr ValueOption kValueOptions[] = {
    {"--model", &Options::Model},
    {"--year", &Options::Year},
    {"--model-file", &Options::ModelFile},
    {"--date", &Options::Date},
    {"--lat", &Options::Lat},
    {"--lon", &Options::Lon},
    {"--elev", &Options::Elev},
    {"--region", &Options::Region},
    {"--step", &Options::Step},
    {"--interval", &Options::Interval},
    {"-o", &Options::Output},
    {"--output", &Options::Output},
    {"--jobs", &Options::Jobs},
};

// The --grid and --isogonic runs take no point and write into a file.
bool CheckGridOptions(const Options& o, std::string& error) {
    if (o.Grid && o.Isogonic) {
        error = "--grid and --isogonic cannot be combined";
        return false;
    }
    if (o.Batch || o.Lat || o.Lon || o.Elements || o.Json || o.Precise) {
        error = "--grid and --isogonic cover a --region; --batch, --lat, --lon, --elements, "
                "--json and --precise do not apply";
        return false;
    }
    if (!o.Output) {
        error = "--grid and --isogonic need -o FILE";
        return false;
    }
    if (o.Interval && !o.Isogonic) {
        error = "--interval applies to --isogonic only";
        return false;
    }
    return true;
}

} // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.Help = true;
            continue;
        }
        if (arg == "--version") {
            o.Version = true;
            continue;
        }
        if (arg == "--batch") {
            o.Batch = true;
            continue;
        }
        if (arg == "--precise") {
            o.Precise = true;
            continue;
        }
        if (arg == "--elements") {
            o.Elements = true;
            continue;
        }
        if (arg == "--json") {
            o.Json = true;
            continue;
        }
        if (arg == "--grid" || arg == "--isogonic") {
            (arg == "--grid" ? o.Grid : o.Isogonic) = true;
            continue;
        }
        const std::size_t eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        const ValueOption* match = nullptr;
        for (const ValueOption& v : kValueOptions)
            if (v.Name == name)
                match = &v;
        if (match == nullptr) {
            error = arg.starts_with("-") ? "unknown option '" + std::string(name) + "'"
                                         : "unexpected argument '" + std::string(arg) + "'";
            return std::nullopt;
        }
        std::string value;
        if (eq != std::string_view::npos) {
            value = std::string(arg.substr(eq + 1));
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            error = "option '" + std::string(name) + "' needs a value";
            return std::nullopt;
        }
        if ((o.*(match->Field)).has_value()) {
            error = "option '" + std::string(name) + "' given twice";
            return std::nullopt;
        }
        o.*(match->Field) = std::move(value);
    }
    if (o.Help || o.Version)
        return o;
    if (o.ModelFile && (o.Model || o.Year)) {
        error = "--model-file cannot be combined with --model or --year";
        return std::nullopt;
    }
    if (o.Grid || o.Isogonic)
        return CheckGridOptions(o, error) ? std::optional<Options>(o) : std::nullopt;
    if (o.Region || o.Step || o.Interval || o.Output) {
        error = "--region, --step, --interval and -o apply to --grid and --isogonic only";
        return std::nullopt;
    }
    if (o.Jobs && !o.Batch) {
        error = "--jobs applies to --batch, --grid and --isogonic only";
        return std::nullopt;
    }
    if (o.Batch && (o.Date || o.Lat || o.Lon || o.Elev)) {
        error = "--batch reads date, latitude, longitude and elevation from standard input; "
                "--date, --lat, --lon and --elev do not apply";
        return std::nullopt;
    }
    if (!o.Batch && (!o.Lat || !o.Lon)) {
        error = "--lat and --lon are required (or --batch)";
        return std::nullopt;
    }
    return o;
}

const char* UsageText() {
    return R"(Usage: norvane-calc [MODEL] --lat LAT --lon LON [--date DATE] [--elev KM] [--precise]
                   [--elements | --json]
       norvane-calc [MODEL] --batch [--precise] [--elements | --json] [--jobs N] < points.csv
       norvane-calc [MODEL] --grid [--region W/E/S/N] [--step DEG] [--date DATE] [--elev KM]
                    [--jobs N] -o FILE.tif|FILE.csv
       norvane-calc [MODEL] --isogonic [--interval DEG] [--region ...] [--step DEG] ...
                    -o FILE.gpkg|FILE.geojson|FILE.shp
       norvane-calc --help
       norvane-calc --version

Evaluates the main magnetic field with the Norvane field model library.

Model (default: IGRF and the current year rounded down to a multiple of 5):
  --model NAME       IGRF or WMM
  --year YEAR        four-digit model year, rounded down to a multiple of 5
  --model-file PATH  evaluate this .MD file instead (the epoch comes from its name)
The model file NAME YEAR.MD is looked for in the directory of this program.

One point:
  --lat LAT          latitude, degrees: 45.5, -45.5, 45.5N, 45:30.0N, 45:30S
  --lon LON          longitude, degrees: -73.6, 73.6W, 73:36W, 73:36.0E
  --date DATE        in the regional short date order (as the library reads it),
                     ISO YYYY-MM-DD or a decimal year such as 2022.5; default today
  --elev KM          elevation above the ellipsoid in kilometres; default 0
  --precise          also print the values with full precision
Prints Variation (degrees, E or W), B_r, BTheta, B_Phi, Bx, By and Bz (nT).

Field elements:
  --elements         prints instead declination D, inclination I, the intensities H, X, Y,
                     Z and F, their annual change (from a second call 365 days later), the
                     grid variation GV (latitudes of 55 degrees and more), the UTM/UPS zone,
                     its convergence and the grid declination, and the warnings "compass
                     unreliable" (H below 2000 nT), "caution" (below 6000 nT) and
                     "extrapolated" (date outside the model file's five years)
  --json             the same as one JSON object (one per line with --batch)

Batch:
  --batch            reads lines "date,lat,lon,elev" from standard input and writes one line
                     "status,Variation,B_r,BTheta,B_Phi,Bx,By,Bz" per input line, after a
                     header line. The status is 0 on success, 1 (model file missing),
                     2 (model file unreadable), 3 (date unreadable), 9 (not completed) or
                     "input" (a field does not read); failed lines leave the values empty.
                     An input line "date,lat,lon,elev" is taken as a header and skipped.
                     Numbers in batch mode always use '.' and a signed variation.
                     With --elements each line also holds D,I,H,X,Y,Z,F,dD_dt,dI_dt,dH_dt,
                     dX_dt,dY_dt,dZ_dt,dF_dt,GV,grid_zone,grid_declination,warnings
                     (degrees, nT, per year; GV empty below 55 degrees of latitude, rates of
                     D, I and H empty where H is 0, warnings joined by ';').
  --jobs N           threads computing the lines; default: every core. The output is the
                     same, in input order, whatever N; lines typed at a terminal are answered
                     one at a time.

Grids and lines (--date and --elev as for one point):
  --grid             the field at every grid node of the region into -o FILE: a GeoTIFF
                     (.tif) in EPSG:4326, one Float64 band each for D, I (degrees), H, X, Y,
                     Z, F (nT), each node the centre of its pixel; or CSV (.csv) with lines
                     "latitude,longitude,D,I,H,X,Y,Z,F"
  --isogonic         lines of equal declination into -o FILE (.gpkg, .geojson or .shp), line
                     features with the attribute "declination" (degrees, east positive)
  --region W/E/S/N   degrees; default -180/180/-90/90; W above E crosses the 180th meridian
  --step DEG         grid spacing; nodes at whole multiples of it, both ends included;
                     default 1
  --interval DEG     between two lines of equal declination, 0.001 to 180; default 10
  --jobs N           threads computing the grid; default: every core
A progress bar goes to standard error when it is a terminal.

Exit status: 0 every result computed; 1 the library reported a failure (for --batch: on at
least one line); 2 the command line or one of its values is wrong; 3 input or output failed
(standard input could not be read or the output could not be written; the run stops there).
)";
}

} // namespace norvane::calc
