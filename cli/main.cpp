// main.cpp - norvane-calc: evaluates the field model library from the command line.
#include "batch.h"
#include "date_arg.h"
#include "elements_output.h"
#include "elements_text.h"
#include "field_call.h"
#include "model_path.h"
#include "options.h"
#include "output.h"
#include "point_elements.h"
#include "position_text.h"
#include "program_path.h"
#include "regional.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

using namespace norvane;
using namespace norvane::calc;
using norvane::ElementsOutcome;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int UsageError(const std::string& message) {
    std::fprintf(stderr, "norvane-calc: %s\nTry 'norvane-calc --help'.\n", message.c_str());
    return kExitUsage;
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
    std::fprintf(stderr, "norvane-calc: %s (status %c): %s, date %s\n",
                 status == '1' ? "Model file invalid" : "Data error", status, modelPath.c_str(),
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

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options)
        return UsageError(error);
    if (options->Help) {
        std::fputs(UsageText(), stdout);
        return kExitOk;
    }
    std::string modelPath;
    if (!ResolveModelPath(*options, modelPath, error))
        return UsageError(error);
    const norvane::RegionalSettings settings = norvane::ReadRegionalSettings();
    if (!options->Batch)
        return RunPoint(*options, modelPath, settings);

    BatchSettings batch{modelPath,        OrderOf(settings.ShortDateFormat), settings.DateSeparator,
                        options->Precise, isatty(STDIN_FILENO) != 0,         options->Elements,
                        options->Json,    settings.ShortDateFormat,          CurrentYear()};
    const long long failures = RunBatch(stdin, stdout, batch);
    if (std::ferror(stdout)) {
        std::fprintf(stderr, "norvane-calc: writing the results failed\n");
        return kExitFailed;
    }
    if (failures > 0) {
        std::fprintf(stderr, "norvane-calc: %lld line(s) failed\n", failures);
        return kExitFailed;
    }
    return kExitOk;
}
