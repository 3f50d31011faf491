// poles_mode.cpp - the --poles run: the dip and geomagnetic poles, north and south, through time.
#include "poles_mode.h"

#include "chart_run.h"
#include "exit_status.h"
#include "file_extension.h"
#include "magnetic_poles.h"
#include "ordered_pool.h"
#include "progress_bar.h"
#include "series_steps.h"
#include "zelkor_status.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace norvane::calc {
namespace {

struct PoleLine {
    const char* Kind;
    const char* Hemisphere;
    std::optional<PolePosition> Position;
};

// The poles of one year, or the status of the model's failure there.
struct PoleYear {
    double Year = 0;
    char Status = kStatusOk;
    std::string Date;
    std::string Model;
    std::string File;
    std::vector<PoleLine> Lines;
};

// The number of consecutive years one worker solves in order, each from the year before.
constexpr std::size_t kPoleYearsPerBlock = 16;

// The dip poles solved from the last ones (the year before in the block), else from a scan.
PoleYear SolvePoles(const ChartSource& source, double year, const RegionalSettings& settings,
                    std::optional<PolePosition> (&last)[2]) {
    PoleYear result;
    result.Year = year;
    const auto date = ChartDateOfYear(year, settings);
    if (!date) {
        result.Status = kStatusBadDate;
        return result;
    }
    result.Date = date->Text;
    result.Model = source.Label(*date);
    result.File = source.FileName(*date);
    result.Status = source.Check(*date);
    const auto dipole = result.Status == kStatusOk ? source.Dipole(*date) : std::nullopt;
    if (!dipole) {
        if (result.Status == kStatusOk)
            result.Status = kStatusIncomplete;
        return result;
    }
    const HorizontalFieldAt field = source.Horizontal(*date);
    const Hemisphere hemispheres[2] = {Hemisphere::North, Hemisphere::South};
    for (int h = 0; h < 2; ++h) {
        auto pole = last[h] ? SolveDipPole(field, hemispheres[h], last[h]) : std::nullopt;
        if (!pole)
            pole = SolveDipPole(field, hemispheres[h]);
        if (pole)
            last[h] = pole;
        result.Lines.push_back({"dip", h == 0 ? "N" : "S", pole});
    }
    const GeomagneticPoles geomagnetic = GeomagneticPolesOf(*dipole);
    result.Lines.push_back({"geomagnetic", "N", geomagnetic.North});
    result.Lines.push_back({"geomagnetic", "S", geomagnetic.South});
    return result;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

} // namespace

int RunPoles(const Request& r) {
    const std::string ext = gis::LowerExtension(r.Output);
    const bool csv = ext == ".csv";
    if (!csv && gis::AreaDriverFor(r.Output) == nullptr)
        return UsageError("--poles writes .csv, .geojson, .gpkg, .shp or .kml files, not '" +
                          r.Output + "'");
    const auto source = OpenChartSource(r);
    const std::vector<double> years = RequestYears(r, *source);

    // The years in blocks of a fixed length, each solved in order from a scan at its first year
    // and then from the year before: the positions, to the last bit, are the same for any number
    // of workers and whichever worker takes a block.
    const std::size_t blocks = (years.size() + kPoleYearsPerBlock - 1) / kPoleYearsPerBlock;
    const int workers = std::max(1, std::min<int>(r.Jobs, static_cast<int>(blocks)));
    std::vector<PoleYear> results;
    std::size_t next = 0;
    ProgressBar bar("poles", static_cast<long long>(years.size()), isatty(STDERR_FILENO) != 0);
    RunInOrder<std::size_t, std::vector<PoleYear>>(
        workers, 2 * workers,
        [&]() -> std::optional<std::size_t> {
            return next < blocks ? std::optional<std::size_t>(next++) : std::nullopt;
        },
        [&](int, std::size_t& block) {
            std::vector<PoleYear> solved;
            std::optional<PolePosition> last[2];
            const std::size_t end = std::min(years.size(), (block + 1) * kPoleYearsPerBlock);
            for (std::size_t y = block * kPoleYearsPerBlock; y < end; ++y)
                solved.push_back(SolvePoles(*source, years[y], r.Settings, last));
            return solved;
        },
        [&](std::vector<PoleYear>& solved) {
            for (PoleYear& result : solved)
                results.push_back(std::move(result));
            bar.Update(static_cast<long long>(results.size()));
            return true;
        });
    bar.Finish();

    long long failedYears = 0, unsolved = 0;
    std::string text = csv ? "year,kind,hemisphere,latitude,longitude,model\n" : "";
    std::vector<gis::PoleFeature> features;
    for (const PoleYear& y : results) {
        if (y.Status != kStatusOk) {
            ++failedYears;
            LibraryFailure(y.Status, y.Model, y.Date);
            continue;
        }
        for (const PoleLine& line : y.Lines) {
            unsolved += !line.Position;
            if (csv) {
                text += SeriesYearText(y.Year) + "," + line.Kind + "," + line.Hemisphere + ",";
                text += line.Position ? Number(line.Position->Latitude) + "," +
                                            Number(line.Position->Longitude)
                                      : std::string(",");
                text += "," + y.File + "\n";
            } else if (line.Position) {
                features.push_back({y.Year,
                                    line.Kind,
                                    line.Hemisphere,
                                    {line.Position->Longitude, line.Position->Latitude}});
            }
        }
    }
    // With no year computed there is nothing to write: the file named stays as it was.
    if (failedYears == static_cast<long long>(results.size()))
        return Failed("every year failed; " + r.Output + " is left as it was");
    const auto first = ChartDateOfYear(years.front(), r.Settings);
    gis::FileMetadata metadata = ChartMetadata(*source, *first, r);
    metadata["NORVANE_FROM"] = SeriesYearText(r.FromYear);
    metadata["NORVANE_TO"] = SeriesYearText(r.ToYear);
    metadata["NORVANE_STEP"] = SeriesYearText(r.YearStep);
    const int written = WriteOrReport([&] {
        if (csv)
            WriteTextFile(r.Output, text);
        else
            gis::WritePoles(r.Output, features, metadata);
    });
    if (written != kExitOk)
        return written;
    if (unsolved > 0)
        return Failed(std::to_string(unsolved) + " dip pole(s) not found; left without a position");
    if (failedYears > 0)
        return Failed(std::to_string(failedYears) + " year(s) failed");
    return kExitOk;
}

} // namespace norvane::calc
