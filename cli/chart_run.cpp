// chart_run.cpp - what norvane-calc's chart modes share: the model, the years, the metadata and
// text files written whole or not at all.
#include "chart_run.h"

#include "date_arg.h"
#include "exit_status.h"
#include "field_evaluator.h"
#include "model_file_error.h"
#include "model_output.h"
#include "output.h"
#include "output_file.h"
#include "run_warnings.h"
#include "series_steps.h"
#include "zelkor_status.h"

#include <cstdio>
#include <stdexcept>

namespace norvane::calc {

std::unique_ptr<ChartSource> OpenChartSource(const Request& request) {
    try {
        return std::make_unique<ChartSource>(request);
    } catch (const std::exception& e) {
        ThrowFailed(e.what());
    }
}

std::vector<double> RequestYears(const Request& request, const ChartSource& source) {
    std::string error;
    auto years = SeriesYears(request.FromYear, request.ToYear, request.YearStep, error);
    if (!years)
        ThrowUsageError("--from, --to and --step: " + error);
    if (const auto span = source.Span()) {
        if (request.FromYear < span->first || request.ToYear > span->second)
            ThrowUsageError("--from and --to must lie within the model's years " +
                            SeriesYearText(span->first) + " to " + SeriesYearText(span->second));
    }
    return std::move(*years);
}

ChartDate RequestDate(const Request& r, const ChartSource& source) {
    auto date = ChartDateOfText(r.DateText, r.Settings);
    // A model at full degree takes the instant of --date (its time and zone too).
    if (date && source.Full() && !r.DateGiven.empty()) {
        if (r.Date.Year != 0)
            date->Year = r.Date.Year;
        else
            date.reset();
    }
    if (!date)
        ThrowLibraryFailure(kStatusBadDate, r.ModelPath, r.DateText);
    if (const char status = source.Check(*date); status != kStatusOk)
        ThrowLibraryFailure(status, source.ModelPathAt(*date), date->Text);
    return std::move(*date);
}

std::vector<std::string> ChartWarnings(const Request& r, const ChartSource& source,
                                       const ChartDate& date) {
    const fullmodel::FieldEvaluator* full = source.FullField();
    if (full == nullptr) {
        std::vector<std::string> warnings = RunWarnings(r);
        ReportWarnings(warnings, r);
        return warnings;
    }
    const model::MagneticModel& m = *source.Model();
    const std::vector<std::string> warnings = m.Warnings(
        {date.Text, date.Year}, static_cast<long double>(source.FullHeightMetres()) / 1000);
    for (const std::string& w : warnings) {
        if (w == kWarningExtrapolated)
            ReportExtrapolated(r.DateGiven.empty() ? r.DateText : r.DateGiven, m.Identity());
        else
            ReportOutsideHeights(PreciseText(source.FullHeightMetres() / 1000) + " km",
                                 m.Identity(), m.StatedHeights());
    }
    return warnings;
}

gis::FileMetadata ChartMetadata(const ChartSource& source, const ChartDate& date,
                                const Request& request) {
    // The date's own .MD file, for the tables (each year its own with a series of them).
    const auto tables = source.Full()
                            ? nullptr
                            : model::OpenModel({model::Engine::Tables, source.ModelPathAt(date)},
                                               request.Settings, CurrentYear());
    Provenance p;
    p.Model = source.Full() ? &source.Model()->Identity() : &tables->Identity();
    p.Date = {date.Text, date.Year};
    p.DateGiven = source.Full() ? request.DateGiven : std::string();
    p.Elevation = request.Elevation;
    p.Unit = request.ElevUnit;
    const auto metadata = ProvenanceMetadata(p, request.Settings);
    return gis::FileMetadata(metadata.begin(), metadata.end());
}

void WriteTextFile(const std::string& path, const std::string& text) {
    gis::OutputFile output(path, gis::OutputKind::Stream);
    output.Write(text);
    output.Commit();
}

int WriteOrReport(const std::function<void()>& write) {
    try {
        write();
        return kExitOk;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "norvane-calc: %s\n", e.what());
        return kExitInputOutput;
    }
}

} // namespace norvane::calc
