// model_call.cpp - the ten steps of one model call, on a state the caller keeps.
#include "model_call.h"

#include "components.h"
#include "current_year.h"
#include "date_text.h"
#include "model_call_state.h"
#include "model_call_steps.h"
#include "model_file.h"
#include "model_path.h"
#include "shared_model_tables.h"
#include "synthesis.h"
#include "zelkor_status.h"

#include <cstring>
#include <string_view>
#include <sys/stat.h>

namespace norvane {

namespace {

// Read once, when the library is loaded.
const RegionalSettings Settings = ReadRegionalSettings();

// Only a regular file, after following symbolic links, counts as present.
bool ModelFileExists(const char* path) noexcept {
    struct stat info;
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// Reads the requested file into scratch tables and takes them, with its path, only when the
// whole file has been read: a failed load leaves the tables and LoadedModelPath as they were. A
// state that shares its run's tables takes those another state of the run read for the path.
bool LoadModelFile(ModelCallState& state) noexcept {
    TModelCoefficients scratch;
    const std::string_view path = state.RequestedModelPath.View();
    if (!state.Shared || !state.Shared->Take(path, scratch)) {
        if (!ReadModelFile(state.RequestedModelPath.Chars, Settings.DecimalSeparator, scratch))
            return false;
        if (state.Shared)
            state.Shared->Keep(path, scratch);
    }
    state.Tables = scratch;
    state.LoadedModelPath = state.RequestedModelPath;
    state.HasTimed = false;
    return true;
}

// The loaded tables at the requested time, made again only when the time or the tables change.
const TTimedCoefficients& TimedCoefficients(ModelCallState& state, double years) noexcept {
    if (!state.HasTimed || std::memcmp(&state.TimedYears, &years, sizeof years) != 0) {
        TimeCoefficients(state.Tables, years, state.Timed);
        state.TimedYears = years;
        state.HasTimed = true;
    }
    return state.Timed;
}

// Years from 1 January of the epoch year to the date; false when either does not read.
bool YearsSinceEpoch(std::string_view dateText, std::string_view epochYear,
                     double& years) noexcept {
    const int currentYear = CurrentYear();
    const auto date =
        ReadDate(dateText, Settings.ShortDateFormat, Settings.DateSeparator, currentYear);
    if (!date)
        return false;
    FirstOfJanuaryBuffer epochText;
    const auto epoch = ReadDate(
        FirstOfJanuaryText(epochYear, Settings.ShortDateFormat, Settings.DateSeparator, epochText),
        Settings.ShortDateFormat, Settings.DateSeparator, currentYear);
    if (!epoch)
        return false;
    years = static_cast<long double>(*date - *epoch) / 365.25L;
    return true;
}

} // namespace

const RegionalSettings& LibrarySettings() noexcept {
    return Settings;
}

char PrepareModelCall(ModelCallState& state, const TDateArg& date, const TModelArg& model,
                      ExistenceTest existence, const TTimedCoefficients*& timed) noexcept {
    // 3. The path up to its first zero byte, at most 255 characters.
    state.RequestedModelPath.Assign({model.Text, strnlen(model.Text, 255)});
    // 4. Existence, on every call or once per block.
    if (existence == ExistenceTest::EachCall) {
        if (!ModelFileExists(state.RequestedModelPath.Chars))
            return kStatusNoModelFile;
    } else if (!state.FoundInBlock ||
               state.FoundModelPath.View() != state.RequestedModelPath.View()) {
        if (!ModelFileExists(state.RequestedModelPath.Chars))
            return kStatusNoModelFile;
        state.FoundModelPath = state.RequestedModelPath;
        state.FoundInBlock = true;
    }
    // 5. Cache test on the exact text of the path.
    if (state.RequestedModelPath.View() != state.LoadedModelPath.View() && !LoadModelFile(state))
        return kStatusUnreadable;
    // 6.-8. Epoch year from the file name, the date, the years since the epoch.
    double years = 0.0;
    if (!YearsSinceEpoch({date.Text, strnlen(date.Text, sizeof date.Text)},
                         EpochYearText(state.RequestedModelPath.View()), years))
        return kStatusBadDate;
    timed = &TimedCoefficients(state, years);
    return kStatusOk;
}

void RunModelCall(ModelCallState& state, TFieldResult& result, const TDateArg& dateText,
                  Real48 latitude, Real48 longitude, Real48 elevation,
                  const TModelArg& modelPath) noexcept {
    // 1. Own copies of the two texts.
    TDateArg date;
    TModelArg model;
    std::memcpy(&date, &dateText, sizeof date);
    std::memcpy(&model, &modelPath, sizeof model);
    // 2.
    result.Status = kStatusIncomplete;
    // 3.-8.
    const TTimedCoefficients* timed = nullptr;
    const char status = PrepareModelCall(state, date, model, state.Existence, timed);
    if (status != kStatusOk) {
        result.Status = status;
        return;
    }
    // 9. The field; '9' stays when it cannot be evaluated.
    TGeocentricPosition position;
    if (!SynthesizeField(latitude, longitude, elevation, *timed, result, position) ||
        !ComputeComponents(position, result))
        return;
    // 10.
    result.Status = kStatusOk;
}

} // namespace norvane
