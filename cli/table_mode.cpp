// table_mode.cpp - the --table run: an embedded table of D, I and F for firmware, with its worst
// error against the model.
#include "table_mode.h"

#include "chart_run.h"
#include "date_arg.h"
#include "elements_call.h"
#include "embedded_table.h"
#include "exit_status.h"
#include "field_elements.h"
#include "file_extension.h"
#include "magnetic_model.h"
#include "output.h"
#include "table_text.h"
#include "zelkor_status.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <exception>
#include <mutex>
#include <thread>

namespace norvane::calc {
namespace {

enum class TableFormat { Header, Json, Csv };

std::optional<TableFormat> FormatOf(const std::string& path) {
    const std::string extension = gis::LowerExtension(path);
    if (extension == ".h")
        return TableFormat::Header;
    if (extension == ".json")
        return TableFormat::Json;
    if (extension == ".csv")
        return TableFormat::Csv;
    return std::nullopt;
}

// A node the model gives no value at: its status and place.
struct Missing {
    char Status = kStatusOk;
    double Latitude = 0, Longitude = 0;
};

// The model on the check grid, row by row on jobs threads.
WorldGrid CheckGrid(const model::MagneticModel& m, const model::ModelDate& date,
                    const std::optional<model::ModelDate>& later, double yearsToLater,
                    long double heightKm, bool rates, int jobs, Missing& missing) {
    WorldGrid grid;
    grid.Step = kCheckStep;
    grid.Rows = static_cast<int>(std::lround(180 / kCheckStep)) + 1;
    grid.Columns = static_cast<int>(std::lround(360 / kCheckStep)) + 1;
    const std::size_t nodes = static_cast<std::size_t>(grid.Rows) * grid.Columns;
    grid.Values.assign(rates ? 6 : 3, std::vector<double>(nodes));
    grid.Horizontal.assign(nodes, 0);
    std::vector<double> longitudes(static_cast<std::size_t>(grid.Columns));
    for (int c = 0; c < grid.Columns; ++c)
        longitudes[static_cast<std::size_t>(c)] = -180.0 + c * kCheckStep;
    const auto columns = m.Columns(longitudes);
    std::atomic<int> next{0};
    std::mutex lock;
    std::exception_ptr failure;
    const auto work = [&] {
        try {
            auto worker = m.NewWorker();
            std::vector<model::NodeResult> now(longitudes.size()), after(longitudes.size());
            for (int row = next++; row < grid.Rows; row = next++) {
                const double latitude = -90.0 + row * kCheckStep;
                worker->NewBlock();
                worker->Row(*columns, latitude, heightKm, date, now);
                if (rates && later)
                    worker->Row(*columns, latitude, heightKm, *later, after);
                for (std::size_t c = 0; c < now.size(); ++c) {
                    const model::NodeResult& n = now[c];
                    const char status = n.Status != kStatusOk ? n.Status
                                        : rates && later && after[c].Status != kStatusOk
                                            ? after[c].Status
                                            : char{kStatusOk};
                    if (status != kStatusOk) {
                        const std::lock_guard<std::mutex> hold(lock);
                        if (missing.Status == kStatusOk)
                            missing = {status, latitude, longitudes[c]};
                        continue;
                    }
                    const std::size_t at = static_cast<std::size_t>(row) * grid.Columns + c;
                    const MainElements& e = n.Elements;
                    grid.Values[0][at] = e.D;
                    grid.Values[1][at] = e.I;
                    grid.Values[2][at] = e.F;
                    grid.Horizontal[at] = e.H;
                    if (!rates)
                        continue;
                    const ElementRates r =
                        later ? RatesOf(e, after[c].Elements.X, after[c].Elements.Y,
                                        after[c].Elements.Z, yearsToLater)
                              : RatesOf(e, e.X + n.XDot, e.Y + n.YDot, e.Z + n.ZDot, 1.0);
                    grid.Values[3][at] = r.DDot.value_or(0);
                    grid.Values[4][at] = r.IDot.value_or(0);
                    grid.Values[5][at] = r.FDot.value_or(0);
                }
            }
        } catch (...) {
            const std::lock_guard<std::mutex> hold(lock);
            if (!failure)
                failure = std::current_exception();
            next = grid.Rows;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < jobs; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
    return grid;
}

bool Meets(const std::vector<WorstError>& errors, double maxError) {
    return errors[0].Error <= maxError && errors[1].Error <= maxError;
}

} // namespace

int RunTable(const Request& r) {
    const auto format = FormatOf(r.Output);
    if (!format)
        return UsageError("--table writes a C header (.h), JSON (.json) or CSV (.csv), not '" +
                          r.Output + "'");
    if (r.MaxError && r.TableStepGiven)
        return UsageError("--max-error picks the step itself: not with --step");
    const std::string dateText = r.DateGiven.empty() ? r.DateText : r.DateGiven;
    try {
        const model::ModelChoice& choice = r.Model;
        const auto m = model::OpenModel(choice, r.Settings, CurrentYear());
        std::string why;
        const auto date = model::ReadModelDate(dateText, r.Settings, CurrentYear(), why);
        if (!date)
            return UsageError("--date " + why);
        // The tables' rates come from a second row 365 days on, as their elements' do; the full
        // degree gives its own.
        std::optional<model::ModelDate> later;
        double yearsToLater = 1;
        if (r.TableRates && choice.Kind == model::Engine::Tables) {
            const auto rateDate = RateDateFor(date->DayText, r.Settings, CurrentYear());
            if (!rateDate)
                return LibraryFailure(kStatusBadDate, r.ModelPath, date->DayText);
            later = model::ModelDate{rateDate->Text, date->Year + rateDate->Years};
            yearsToLater = rateDate->Years;
        }
        Missing missing;
        const WorldGrid check =
            CheckGrid(*m, *date, later, yearsToLater, r.Elevation, r.TableRates, r.Jobs, missing);
        if (missing.Status != kStatusOk) {
            if (choice.Kind == model::Engine::Tables && missing.Status != model::kStatusInput)
                return LibraryFailure(missing.Status, r.ModelPath, date->DayText);
            return Failed("the model gives no value at " + std::to_string(missing.Latitude) + ", " +
                          std::to_string(missing.Longitude));
        }
        for (const std::string& warning : m->Warnings(*date, r.Elevation))
            std::fprintf(stderr, "norvane-calc: warning: %s\n", warning.c_str());

        const std::vector<TableElement> elements = TableElements(r.TableRates);
        EmbeddedTable table;
        std::vector<WorstError> errors;
        if (r.MaxError) {
            for (double step : TableSteps()) {
                table = TableOf(check, step, elements);
                errors = WorstErrors(table, check);
                if (Meets(errors, *r.MaxError))
                    break;
            }
            if (!Meets(errors, *r.MaxError))
                return Failed("no table step meets --max-error " + PreciseText(*r.MaxError) +
                              ": the finest, 0.25 degrees, gives " +
                              WorstErrorsText(table, errors));
        } else {
            table = TableOf(check, r.TableStep, elements);
            errors = WorstErrors(table, check);
        }
        const model::ModelIdentity& id = m->Identity();
        const TableSource source{id.Name,
                                 id.File,
                                 id.Epoch,
                                 id.Sha256,
                                 dateText,
                                 date->Year,
                                 static_cast<double>(r.Elevation),
                                 TodayIsoUtc()};
        const std::string text =
            *format == TableFormat::Header ? TableHeaderText(table, source, errors)
            : *format == TableFormat::Json ? TableJsonText(table, source, errors)
                                           : TableCsvText(table);
        const int status = WriteOrReport([&] { WriteTextFile(r.Output, text); });
        if (status != kExitOk)
            return status;
        std::fprintf(stderr,
                     "norvane-calc: table of %g degrees (%d x %d nodes); worst bilinear error "
                     "on the 0.25-degree grid where H is 2000 nT or more: %s\n",
                     table.Step, table.Rows, table.Columns, WorstErrorsText(table, errors).c_str());
        return kExitOk;
    } catch (const std::exception& e) {
        return Failed(e.what());
    }
}

} // namespace norvane::calc
