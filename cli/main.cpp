// main.cpp - norvane-calc: evaluates the field model library from the command line.
#include "batch.h"
#include "date_arg.h"
#include "elements_output.h"
#include "elements_text.h"
#include "field_call.h"
#include "grid_mode.h"
#include "model_path.h"
#include "options.h"
#include "output.h"
#include "parallel_batch.h"
#include "point_elements.h"
#include "position_text.h"
#include "program_path.h"
#include "regional.h"
#include "result_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace norvane;
using namespace norvane::calc;
using norvane::ElementsOutcome;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitInputOutput = 3;

int UsageError(const std::string& message) {
    std::fprintf(stderr, "norvane-calc: %s\nTry 'norvane-calc --help'.\n", message.c_str());
    return kExitUsage;
}

// Reports a failed read or write of a standard stream; error is the errno of the failure, or 0.
int InputOutputFailure(const char* what, int error) {
    if (error != 0)
        std::fprintf(stderr, "norvane-calc: %s failed: %s\n", what, std::strerror(error));
    else
        std::fprintf(stderr, "norvane-calc: %s failed\n", what);
    return kExitInputOutput;
}

// The exit status once everything is written: the output still held in the buffer is written
// now, and a write that failed at any time turns the status into kExitInputOutput.
int FinishOutput(int exitCode) {
    if (exitCode == kExitInputOutput) // reported already
        return exitCode;
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return InputOutputFailure("writing the output", errno);
    return exitCode;
}

// The model file path: --model-file as given, else the program directory + name + year + ".MD".
bool ResolveModelPath(const Options& o, std::string& path, std::string& error) {
    if (o.ModelFile) {
        path = *o.ModelFile;
    } else {
        std::string model = o.Model.value_or("IGRF");
        for (char& c : model)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        if (model != "IGRF" && model != "WMM") {
            error = "--model must be IGRF or WMM, not '" + *o.Model + "'";
            return false;
        }
        int year = CurrentYear();
        if (o.Year) {
            const std::string& y = *o.Year;
            const auto [end, ec] = std::from_chars(y.data(), y.data() + y.size(), year);
            if (y.size() != 4 || ec != std::errc() || end != y.data() + y.size() || year < 1000) {
                error = "--year must be a four-digit year, not '" + y + "'";
                return false;
            }
        }
        year -= year % 5;
        path = ModelPath(ProgramDirectory(), model, std::to_string(year));
    }
    if (path.empty() || path.size() > kMaxModelPath || path.find('\0') != std::string::npos) {
        error = "the model file path must hold 1 to 255 characters";
        return false;
    }
    return true;
}

// Reports a failed status, also as JSON on standard output with json.
int LibraryFailure(char status, const std::string& modelPath, const std::string& date, bool json) {
    const char* message = StatusMessage(status); // the library reports no status below '0'
    std::fprintf(stderr, "norvane-calc: %s (status %c): %s, date %s\n",
                 message != nullptr ? message : "Data error", status, modelPath.c_str(),
                 date.c_str());
    if (json)
        std::puts(ResultJson(std::string(1, status), nullptr, nullptr).dump().c_str());
    return kExitFailed;
}

int RunPoint(const Options& o, const std::string& modelPath,
             const norvane::RegionalSettings& settings) {
    const DateOrder order = OrderOf(settings.ShortDateFormat);
    const std::string date = o.Date ? ToRegionalDate(*o.Date, order, settings.DateSeparator)
                                    : TodayText(order, settings.DateSeparator);
    if (date.size() > 10)
        return UsageError("--date holds more than 10 characters");
    const auto lat = ReadPosition(*o.Lat, Axis::Latitude);
    if (!lat)
        return UsageError("--lat '" + *o.Lat + "' is not a latitude");
    const auto lon = ReadPosition(*o.Lon, Axis::Longitude);
    if (!lon)
        return UsageError("--lon '" + *o.Lon + "' is not a longitude");
    const auto elev = o.Elev ? ReadPointDecimal(*o.Elev) : std::optional<long double>(0.0L);
    if (!elev)
        return UsageError("--elev '" + *o.Elev + "' is not a number of kilometres");

    const FieldRequest request{date, *lat, *lon, *elev, modelPath};
    const auto result = CallField(request);
    if (!result)
        return UsageError("--elev '" + o.Elev.value_or("") + "' is out of range");
    if (!o.Elements && !o.Json) {
        if (result->Status != '0')
            return LibraryFailure(result->Status, modelPath, date, o.Json);
        std::fputs(PointText(*result, o.Precise, settings.DecimalSeparator).c_str(), stdout);
        return kExitOk;
    }
    const ElementsOutcome outcome = PointElements(*result, request, settings, CurrentYear());
    if (!outcome.Elements)
        return LibraryFailure(outcome.Status, modelPath, date, o.Json);
    if (o.Json)
        std::puts(ResultJson("0", &*result, &*outcome.Elements).dump(2).c_str());
    else
        std::fputs(LinesText(ElementsLines(*outcome.Elements, settings.DecimalSeparator)).c_str(),
                   stdout);
    return kExitOk;
}

// --jobs, or the number of online processors.
bool ReadJobs(const Options& o, int& jobs, std::string& error) {
    jobs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    if (!o.Jobs)
        return true;
    const std::string& j = *o.Jobs;
    const auto [end, ec] = std::from_chars(j.data(), j.data() + j.size(), jobs);
    if (ec != std::errc() || end != j.data() + j.size() || jobs < 1 || jobs > 1024) {
        error = "--jobs must be a number of threads from 1 to 1024, not '" + j + "'";
        return false;
    }
    return true;
}

// --grid and --isogonic: the region, step, date and elevation read, then the run.
int RunGrids(const Options& o, const std::string& modelPath,
             const norvane::RegionalSettings& settings) {
    std::string error;
    const auto region = norvane::gis::ReadRegion(o.Region.value_or("-180/180/-90/90"), error);
    if (!region)
        return UsageError(error);
    const auto step = ReadPointDecimal(o.Step.value_or("1"));
    if (!step)
        return UsageError("--step '" + *o.Step + "' is not a number of degrees");
    const auto layout = norvane::gis::LayoutOf(*region, static_cast<double>(*step), error);
    if (!layout)
        return UsageError(error);
    // A thousandth of a degree already gives 360000 levels; a smaller interval would ask for
    // more levels than memory holds.
    const auto interval = ReadPointDecimal(o.Interval.value_or("10"));
    if (!interval || !(*interval >= 0.001L) || *interval > 180)
        return UsageError("--interval must be a number of degrees from 0.001 to 180");
    int jobs = 1;
    if (!ReadJobs(o, jobs, error))
        return UsageError(error);
    const DateOrder order = OrderOf(settings.ShortDateFormat);
    const std::string date = o.Date ? ToRegionalDate(*o.Date, order, settings.DateSeparator)
                                    : TodayText(order, settings.DateSeparator);
    if (date.size() > 10)
        return UsageError("--date holds more than 10 characters");
    const auto elev = o.Elev ? ReadPointDecimal(*o.Elev) : std::optional<long double>(0.0L);
    if (!elev)
        return UsageError("--elev '" + *o.Elev + "' is not a number of kilometres");
    if (o.Grid ? !IsGridFile(*o.Output) : !IsLineFile(*o.Output))
        return UsageError(o.Grid ? "--grid writes .tif or .csv files, not '" + *o.Output + "'"
                                 : "--isogonic writes .gpkg, .geojson or .shp files, not '" +
                                       *o.Output + "'");
    const GridRun run{
        modelPath, date, *elev, *layout, *o.Output, std::max(jobs, 1), isatty(STDERR_FILENO) != 0};
    return o.Grid ? RunGridFile(run) : RunIsogonicFile(run, static_cast<double>(*interval));
}

// The whole run but the final flush of the output.
int Run(int argc, char** argv) {
    std::string error;
    const auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options)
        return UsageError(error);
    if (options->Help) {
        std::fputs(UsageText(), stdout);
        return kExitOk;
    }
    if (options->Version) {
        std::printf("norvane-calc %s\n", NORVANE_VERSION);
        return kExitOk;
    }
    std::string modelPath;
    if (!ResolveModelPath(*options, modelPath, error))
        return UsageError(error);
    const norvane::RegionalSettings settings = norvane::ReadRegionalSettings();
    if (options->Grid || options->Isogonic)
        return RunGrids(*options, modelPath, settings);
    if (!options->Batch)
        return RunPoint(*options, modelPath, settings);

    BatchSettings batch{modelPath,        OrderOf(settings.ShortDateFormat), settings.DateSeparator,
                        options->Precise, isatty(STDIN_FILENO) != 0,         options->Elements,
                        options->Json,    settings.ShortDateFormat,          CurrentYear()};
    int jobs = 1;
    if (!ReadJobs(*options, jobs, error))
        return UsageError(error);
    // Lines typed at a terminal are answered one by one, as they come.
    errno = 0;
    const long long failures = jobs > 1 && !batch.FlushEachLine
                                   ? RunBatchParallel(stdin, stdout, batch, jobs)
                                   : RunBatch(stdin, stdout, batch);
    const int batchError = errno;
    if (std::ferror(stdout))
        return InputOutputFailure("writing the results", batchError);
    if (std::ferror(stdin))
        return InputOutputFailure("reading standard input", batchError);
    if (failures > 0) {
        std::fprintf(stderr, "norvane-calc: %lld line(s) failed\n", failures);
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace

int main(int argc, char** argv) {
    return FinishOutput(Run(argc, argv));
}
