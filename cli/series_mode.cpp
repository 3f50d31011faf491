// series_mode.cpp - the --series run: one point's field elements through time.
#include "series_mode.h"

#include "batch.h"
#include "batch_columns.h"
#include "bearing_output.h"
#include "chart_run.h"
#include "elements_output.h"
#include "exit_status.h"
#include "field_call.h"
#include "field_evaluator.h"
#include "full_elements.h"
#include "json_text.h"
#include "ordered_pool.h"
#include "output.h"
#include "real48.h"
#include "run_model_tables.h"
#include "series_steps.h"
#include "zelkor_status.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

namespace norvane::calc {
namespace {

struct SeriesLine {
    std::string Text;
    bool Failed = false;
};

BatchSettings SettingsFor(const Request& r, const std::string& modelPath) {
    BatchSettings settings{modelPath,
                           OrderOf(r.Settings.ShortDateFormat),
                           r.Settings.DateSeparator,
                           false,
                           false,
                           true,
                           r.Json,
                           r.Settings.ShortDateFormat,
                           CurrentYear(),
                           r.Bearing};
    return settings;
}

// The line of a full model's result at a date: its record's declination and components, the
// geocentric ones left empty, and its elements.
std::string FullLine(const fullmodel::FullResult& result, const Request& r) {
    const FieldElements& e = result.Elements;
    std::optional<Bearings> bearings;
    if (r.Bearing)
        bearings = BearingsAt(*r.Bearing, e, static_cast<double>(r.Latitude),
                              static_cast<double>(r.Longitude),
                              result.Sigma ? result.Sigma->D : std::nullopt);
    TFieldResult record{};
    record.Status = kStatusOk;
    if (!TryStore(e.D, record.Variation) || !TryStore(e.X, record.BX) ||
        !TryStore(e.Y, record.BY) || !TryStore(e.Z, record.BZ))
        return {};
    if (r.Json) {
        nlohmann::ordered_json j = ResultJson("0", &record, &e);
        j["B_r"] = nullptr;
        j["BTheta"] = nullptr;
        j["B_Phi"] = nullptr;
        if (r.Bearing)
            AddBearingJson(j, bearings);
        return JsonText(j);
    }
    std::string csv = CsvSuccess(record, false);
    // status,Variation,B_r,BTheta,B_Phi,...: empty the three geocentric columns.
    std::size_t at = csv.find(',', csv.find(',') + 1) + 1;
    for (int k = 0; k < 3; ++k) {
        const std::size_t end = csv.find(',', at);
        csv.erase(at, end - at);
        at += 1;
    }
    return csv + ElementsColumns(e) + (r.Bearing ? BearingColumns(bearings) : std::string());
}

// The instant a full model is evaluated at, as --date takes it back: the decimal year itself,
// with at least one decimal ("2025.0", "2025.25"). A .MD model takes whole days: its line has
// the ISO date of the day.
std::string InstantText(double year) {
    std::string text = SeriesYearText(year);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

// The line of one year; a full model's result at its date comes evaluated (full), with the
// other years of its chunk.
SeriesLine LineAt(const ChartSource& source, const Request& r, double year, ModelCallState& state,
                  const fullmodel::FullResult* full) {
    SeriesLine line;
    const auto date = ChartDateOfYear(year, r.Settings);
    const std::string model = date ? source.FileName(*date) : std::string();
    const BatchSettings settings = SettingsFor(r, date ? source.ModelPathAt(*date) : "");
    std::string body;
    if (!date) {
        body = LineFailure("3", settings);
        line.Failed = true;
    } else if (full != nullptr) {
        body = FullLine(*full, r);
        if (body.empty()) {
            body = LineFailure("9", settings);
            line.Failed = true;
        }
    } else {
        const auto args =
            FittedCallArgs(date->Text, r.Latitude, r.Longitude, r.Elevation, settings.ModelPath);
        const TFieldResult record = args ? CallField(*args, &state) : TFieldResult{};
        if (!args) {
            body = LineFailure("input", settings);
            line.Failed = true;
        } else if (record.Status != kStatusOk) {
            body = LineFailure(std::string(1, record.Status), settings);
            line.Failed = true;
        } else {
            bool failed = false;
            body = LineSuccess(record, *args, settings, failed, &state);
            line.Failed = failed;
        }
    }
    const std::string when = !date                           ? std::string()
                             : source.FullField() != nullptr ? InstantText(year)
                                                             : date->Iso;
    if (r.Json) {
        const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(body);
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["date"] = when;
        for (auto it = parsed.begin(); it != parsed.end(); ++it)
            j[it.key()] = it.value();
        j["model"] = model;
        line.Text = JsonText(j) + "\n";
    } else {
        line.Text = when + "," + body + "," + model + "\n";
    }
    return line;
}

// The years of a chunk (several go through a full model together: its batch of points).
constexpr std::size_t kChunkYears = 16;

std::vector<SeriesLine> ChunkLines(const ChartSource& source, const Request& r,
                                   const std::vector<double>& years, ModelCallState& state) {
    std::vector<fullmodel::FullResult> full;
    if (source.FullField() != nullptr) {
        std::vector<fullmodel::GeodeticPoint> points;
        for (const double year : years) {
            const auto date = ChartDateOfYear(year, r.Settings);
            points.push_back({static_cast<double>(r.Latitude), static_cast<double>(r.Longitude),
                              source.FullHeightMetres(), date ? date->Year : year});
        }
        full = fullmodel::Evaluate(*source.FullField(), points);
    }
    std::vector<SeriesLine> lines;
    lines.reserve(years.size());
    for (std::size_t i = 0; i < years.size(); ++i)
        lines.push_back(LineAt(source, r, years[i], state, full.empty() ? nullptr : &full[i]));
    return lines;
}

} // namespace

int RunSeries(const Request& r) {
    const auto source = OpenChartSource(r);
    const std::vector<double> years = RequestYears(r, *source);
    if (!r.Json) {
        std::string header = BatchHeader(SettingsFor(r, r.ModelPath));
        header.pop_back(); // its line end
        std::fputs(("date," + header + ",model\n").c_str(), stdout);
    }
    const int workers = std::max(1, std::min<int>(r.Jobs, static_cast<int>(years.size())));
    std::vector<ModelCallState> states(static_cast<std::size_t>(workers));
    for (ModelCallState& state : states)
        state.Shared = RunModelTables();
    std::size_t next = 0;
    long long failures = 0;
    errno = 0;
    RunInOrder<std::vector<double>, std::vector<SeriesLine>>(
        workers, 4 * workers,
        [&]() -> std::optional<std::vector<double>> {
            if (next >= years.size())
                return std::nullopt;
            const std::size_t end = std::min(years.size(), next + kChunkYears);
            std::vector<double> chunk(years.begin() + static_cast<std::ptrdiff_t>(next),
                                      years.begin() + static_cast<std::ptrdiff_t>(end));
            next = end;
            return chunk;
        },
        [&](int worker, std::vector<double>& chunk) {
            return ChunkLines(*source, r, chunk, states[static_cast<std::size_t>(worker)]);
        },
        [&](std::vector<SeriesLine>& lines) {
            for (const SeriesLine& line : lines) {
                failures += line.Failed;
                if (std::fputs(line.Text.c_str(), stdout) == EOF)
                    return false;
            }
            return true;
        });
    if (std::ferror(stdout))
        return InputOutputFailure("writing the results", errno);
    if (failures > 0)
        return Failed(std::to_string(failures) + " step(s) failed");
    return kExitOk;
}

} // namespace norvane::calc
