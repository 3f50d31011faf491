// series_mode.cpp - the --series run: one point's field elements through time.
#include "series_mode.h"

#include "batch.h"
#include "batch_columns.h"
#include "bearing_output.h"
#include "chart_run.h"
#include "elements_output.h"
#include "exit_status.h"
#include "height_input.h"
#include "json_text.h"
#include "magnetic_model.h"
#include "model_output.h"
#include "ordered_pool.h"
#include "output.h"
#include "series_steps.h"
#include "zelkor_status.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <span>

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

// The instant a full model is evaluated at, as --date takes it back: the decimal year itself,
// with at least one decimal ("2025.0", "2025.25"). A .MD model takes whole days: its line has
// the ISO date of the day.
std::string InstantText(double year) {
    std::string text = SeriesYearText(year);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

// The models of a run: the one at full degree, or each year's .MD file (a series of them), each
// opened once and shared by the threads.
class SeriesModels {
  public:
    SeriesModels(const Request& r, const ChartSource& source) : R(r), Source(source) {
        if (r.Model.Kind == model::Engine::FullDegree)
            Full = model::OpenModel(r.Model, r.Settings, CurrentYear());
    }

    std::shared_ptr<const model::MagneticModel> At(const ChartDate& date) {
        if (Full)
            return Full;
        const std::string path = Source.ModelPathAt(date);
        std::lock_guard lock(Mutex);
        auto& opened = Tables[path];
        if (!opened)
            opened = model::OpenModel({model::Engine::Tables, path}, R.Settings, CurrentYear());
        return opened;
    }

    // The model the header is written for: the full one, or the tables of the first step.
    std::shared_ptr<const model::MagneticModel> First(const std::vector<double>& years) {
        const auto date = years.empty() ? std::nullopt : ChartDateOfYear(years.front(), R.Settings);
        return Full ? Full : date ? At(*date) : nullptr;
    }

  private:
    const Request& R;
    const ChartSource& Source;
    std::shared_ptr<const model::MagneticModel> Full;
    std::mutex Mutex;
    std::map<std::string, std::shared_ptr<const model::MagneticModel>> Tables;
};

// A thread's workers, one for each model it met.
using SeriesWorkers = std::map<const model::MagneticModel*, std::unique_ptr<model::ModelWorker>>;

model::ModelWorker& WorkerFor(SeriesWorkers& workers, const model::MagneticModel& m) {
    auto& worker = workers[&m];
    if (!worker)
        worker = m.NewWorker();
    return *worker;
}

// The years of a chunk (several go through a full model together: its batch of points).
constexpr std::size_t kChunkYears = 16;

std::vector<SeriesLine> ChunkLines(SeriesModels& models, const Request& r,
                                   const std::vector<double>& years, SeriesWorkers& workers) {
    const long double km = EllipsoidHeights(r.ElevUnit)()->Km(0, 0, r.Elevation);
    struct Step {
        std::optional<ChartDate> Date;
        std::shared_ptr<const model::MagneticModel> Model;
    };
    std::vector<Step> steps;
    std::vector<model::PointQuery> queries;
    for (const double year : years) {
        Step step{ChartDateOfYear(year, r.Settings), nullptr};
        if (step.Date)
            step.Model = models.At(*step.Date);
        queries.push_back(
            {r.Latitude, r.Longitude, km,
             model::ModelDate{step.Date ? step.Date->Text : "", step.Date ? step.Date->Year : 0}});
        steps.push_back(std::move(step));
    }
    // The points of each model together (a full model's are all of them).
    std::vector<model::PointResult> results(years.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!steps[i].Model)
            continue;
        std::size_t end = i + 1;
        while (end < steps.size() && steps[end].Model == steps[i].Model)
            ++end;
        WorkerFor(workers, *steps[i].Model)
            .Points(std::span(queries).subspan(i, end - i), model::Detail::Elements,
                    std::span(results).subspan(i, end - i));
        i = end - 1;
    }
    std::vector<SeriesLine> lines;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        const model::PointResult& p = results[i];
        BatchSettings settings =
            SettingsFor(r, step.Model ? step.Model->Identity().Path : std::string());
        settings.Model = step.Model;
        SeriesLine line;
        std::string body;
        if (!step.Model) {
            AppendLineFailure(body, "3", settings);
        } else if (p.Status == model::kStatusInput) {
            AppendLineFailure(body, "input", settings);
        } else if (p.Status != kStatusOk) {
            AppendLineFailure(body, std::string_view(&p.Status, 1), settings);
        } else {
            AppendPointLine(body, p, static_cast<double>(r.Latitude),
                            static_cast<double>(r.Longitude), settings);
        }
        line.Failed = !step.Model || p.Status != kStatusOk;
        const bool full = r.Model.Kind == model::Engine::FullDegree;
        const std::string when = !step.Date ? std::string()
                                 : full     ? InstantText(years[i])
                                            : step.Date->Iso;
        const std::string file = step.Model ? step.Model->Identity().File : std::string();
        if (r.Json) {
            const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(body);
            nlohmann::ordered_json j = nlohmann::ordered_json::object();
            j["date"] = when;
            for (auto it = parsed.begin(); it != parsed.end(); ++it)
                j[it.key()] = it.value();
            // The model under the point's and the batch's key, with the height it is evaluated at.
            if (step.Model)
                j["model"] = ModelJson(step.Model->Identity());
            else
                j["model"] = nullptr;
            std::string elevation;
            JsonLine member(elevation);
            member.Open();
            AddElevationMember(member, static_cast<double>(r.Elevation), r.ElevUnit,
                               r.HeightRef == HeightReference::MeanSeaLevel);
            member.Close();
            j["elevation"] = nlohmann::ordered_json::parse(elevation)["elevation"];
            line.Text = JsonText(j) + "\n";
        } else {
            line.Text = when + "," + body + "," + file + "\n";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

int RunSeries(const Request& r) {
    const auto source = OpenChartSource(r);
    const std::vector<double> years = RequestYears(r, *source);
    SeriesModels models(r, *source);
    if (!r.Json) {
        BatchSettings settings = SettingsFor(r, r.ModelPath);
        settings.Model = models.First(years);
        std::string header = BatchHeader(settings);
        header.pop_back(); // its line end
        std::fputs(("date," + header + ",model\n").c_str(), stdout);
    }
    const int workers = std::max(1, std::min<int>(r.Jobs, static_cast<int>(years.size())));
    std::vector<SeriesWorkers> threads(static_cast<std::size_t>(workers));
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
            return ChunkLines(models, r, chunk, threads[static_cast<std::size_t>(worker)]);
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
