// chart_source.cpp - the field norvane-calc's charts are drawn from: the library's model call on
// .MD files, or a full-degree model.
#include "chart_source.h"

#include "call_args.h"
#include "zelkor_status.h"

#include "calendar.h"
#include "date_arg.h"
#include "date_text.h"
#include "decimal_year.h"
#include "degree_one.h"
#include "elements_call.h"
#include "field_evaluator.h"
#include "file_extension.h"
#include "grid_evaluator.h"
#include "model_call.h"
#include "model_call_state.h"
#include "model_open.h"
#include "model_output.h"
#include "model_path.h"
#include "program_path.h"
#include "real48.h"
#include "run_model_tables.h"
#include "series_steps.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <sys/stat.h>

namespace norvane::calc {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

std::string IsoText(const CivilDate& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
    return text;
}

bool FileExists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A record as the library's would hold the field of a full model: the declination and the
// three components; the geocentric components are left 0, no chart reads them.
TFieldResult RecordOf(double x, double y, double z) {
    TFieldResult r{};
    r.Status = kStatusOk;
    if (!TryStore(x, r.BX) || !TryStore(y, r.BY) || !TryStore(z, r.BZ) ||
        !TryStore(std::atan2(y, x) * kDegrees, r.Variation))
        r.Status = kStatusIncomplete;
    r.BPhi = r.BY;
    return r;
}

// Evaluators of a full model at a time, advanced by rateYears of its own rate; each keeps the
// row of the latitude it was last asked for, as a grid asks row by row.
gis::EvaluatorFactory FullEvaluators(std::shared_ptr<const fullmodel::FieldEvaluator> evaluator,
                                     double year, double heightMetres, double rateYears) {
    return [=]() -> gis::NodeEvaluator {
        struct Cached {
            double Latitude = NAN;
            std::optional<fullmodel::FieldRow> Row;
        };
        auto cache = std::make_shared<Cached>();
        return [=](Real48 latitude, Real48 longitude) {
            const double lat = static_cast<double>(Widen(latitude));
            if (!cache->Row || cache->Latitude != lat) {
                cache->Row.emplace(evaluator->Row(lat, heightMetres, year));
                cache->Latitude = lat;
            }
            const fullmodel::FieldVectors v = cache->Row->At(static_cast<double>(Widen(longitude)));
            return RecordOf(v.X + rateYears * v.XDot, v.Y + rateYears * v.YDot,
                            v.Z + rateYears * v.ZDot);
        };
    };
}

} // namespace

std::optional<ChartDate> ChartDateOfYear(double year, const RegionalSettings& settings) {
    const auto day = DayOfDecimalYear(year);
    if (!day)
        return std::nullopt;
    return ChartDate{WriteDate(day->Year, day->Month, day->Day, OrderOf(settings.ShortDateFormat),
                               settings.DateSeparator),
                     IsoText(*day), year};
}

std::optional<ChartDate> ChartDateOfText(const std::string& text,
                                         const RegionalSettings& settings) {
    const auto dayNumber =
        ReadDate(text, settings.ShortDateFormat, settings.DateSeparator, CurrentYear());
    if (!dayNumber)
        return std::nullopt;
    const CivilDate day = DateOfDayNumber(*dayNumber);
    return ChartDate{text, IsoText(day), fullmodel::DecimalYear(day.Year, day.Month, day.Day)};
}

ChartSource::ChartSource(const Request& request) : Values(request) {
    if (request.Model.Kind == model::Engine::FullDegree) {
        if (request.HeightRef == HeightReference::MeanSeaLevel)
            throw std::invalid_argument(
                "--height-ref msl: the charts take heights above the ellipsoid only");
        Opened = model::OpenModel(request.Model, request.Settings, CurrentYear());
        // The engine's evaluator and its model, owned with the opened model.
        FullEvaluator =
            std::shared_ptr<const fullmodel::FieldEvaluator>(Opened, Opened->FullDegree());
        FullModel = std::shared_ptr<const fullmodel::FieldModel>(Opened, &FullEvaluator->Model());
        const double metresPerUnit = request.ElevUnit == ElevationUnit::Kilometres ? 1000.0
                                     : request.ElevUnit == ElevationUnit::Metres   ? 1.0
                                                                                   : 0.3048;
        HeightMetres = static_cast<double>(request.Elevation) * metresPerUnit;
        return;
    }
    ModelSeries = !request.ModelFile && request.ModelYear == 0;
}

std::optional<std::pair<double, double>> ChartSource::Span() const {
    if (FullModel)
        return std::pair{FullModel->ValidFrom, FullModel->ValidTo};
    if (ModelSeries)
        return std::nullopt;
    const std::string_view epoch = EpochYearText(Values.ModelPath);
    int year = 0;
    const auto [end, ec] = std::from_chars(epoch.data(), epoch.data() + epoch.size(), year);
    if (ec != std::errc() || end != epoch.data() + epoch.size())
        return std::nullopt;
    return std::pair{static_cast<double>(year), static_cast<double>(year + 5)};
}

std::string ChartSource::ModelPathAt(const ChartDate& date) const {
    if (!ModelSeries)
        return Values.ModelPath;
    const int year = static_cast<int>(std::floor(date.Year));
    int epoch = year - ((year % 5) + 5) % 5;
    const auto path = [&](int e) {
        return ModelPath(ProgramDirectory(), Values.ModelName.value_or("IGRF"), std::to_string(e));
    };
    if (date.Year == epoch && !FileExists(path(epoch)) && FileExists(path(epoch - 5)))
        epoch -= 5;
    return path(epoch);
}

std::string ChartSource::Label(const ChartDate& date) const {
    if (FullModel)
        return fullmodel::ModelLabel(*FullModel);
    return ModelPathAt(date);
}

std::string ChartSource::FileName(const ChartDate& date) const {
    if (FullModel)
        return FullModel->FileName;
    return std::filesystem::path(ModelPathAt(date)).filename().string();
}

char ChartSource::Check(const ChartDate& date) const {
    if (FullModel)
        return kStatusOk;
    ModelCallState state;
    state.Shared = RunModelTables();
    const auto dateArg = FittedDateArg(date.Text);
    const auto path = FittedModelArg(ModelPathAt(date));
    if (!dateArg || !path)
        return kStatusBadDate;
    TFieldResult result;
    RunModelCall(state, result, *dateArg, Store(0.0L), Store(0.0L), Store(Values.Elevation), *path);
    return result.Status;
}

gis::EvaluatorFactory ChartSource::Evaluators(const ChartDate& date) const {
    if (FullModel)
        return FullEvaluators(FullEvaluator, date.Year, HeightMetres, 0);
    auto evaluators = LibraryEvaluators(ModelPathAt(date), date.Text, Values.Elevation);
    if (!evaluators)
        throw std::invalid_argument("the date or the model path does not fit the library");
    return *evaluators;
}

std::optional<gis::ElementEvaluators> ChartSource::ElementEvaluators(const ChartDate& date) const {
    if (FullModel)
        return gis::ElementEvaluators{Evaluators(date),
                                      FullEvaluators(FullEvaluator, date.Year, HeightMetres, 1), 1};
    const auto rate = RateDateFor(date.Text, Values.Settings, CurrentYear());
    if (!rate)
        return std::nullopt;
    auto later = LibraryEvaluators(ModelPathAt(date), rate->Text, Values.Elevation);
    if (!later)
        return std::nullopt;
    gis::ElementEvaluators evaluators = AtDate(date);
    evaluators.Later = *later;
    evaluators.YearsToLater = rate->Years;
    evaluators.LaterRows = LibraryRowSource(ModelPathAt(date), rate->Text, Values.Elevation);
    return evaluators;
}

gis::ElementEvaluators ChartSource::AtDate(const ChartDate& date) const {
    gis::ElementEvaluators evaluators{Evaluators(date), {}, 1};
    if (!FullModel)
        evaluators.NowRows = LibraryRowSource(ModelPathAt(date), date.Text, Values.Elevation);
    return evaluators;
}

HorizontalFieldAt ChartSource::Horizontal(const ChartDate& date) const {
    if (FullModel) {
        const auto evaluator = FullEvaluator;
        const double height = HeightMetres;
        const double year = date.Year;
        return [=](double latitude, double longitude) -> std::optional<HorizontalField> {
            const fullmodel::FieldVectors v = evaluator->At({latitude, longitude, height, year});
            return HorizontalField{v.X, v.Y};
        };
    }
    auto evaluate = Evaluators(date)();
    auto shared = std::make_shared<gis::NodeEvaluator>(std::move(evaluate));
    return [shared](double latitude, double longitude) -> std::optional<HorizontalField> {
        const TFieldResult r = (*shared)(Store(latitude), Store(gis::WrappedLongitude(longitude)));
        if (r.Status != kStatusOk)
            return std::nullopt;
        return HorizontalField{static_cast<double>(Widen(r.BX)), static_cast<double>(Widen(r.BY))};
    };
}

std::optional<DipoleCoefficients> ChartSource::Dipole(const ChartDate& date) const {
    if (FullModel) {
        const fullmodel::DegreeOne d = fullmodel::DegreeOneAt(*FullModel, date.Year);
        return DipoleCoefficients{d.G10, d.G11, d.H11};
    }
    ModelCallState state;
    state.Shared = RunModelTables();
    const auto dateArg = FittedDateArg(date.Text);
    const auto path = FittedModelArg(ModelPathAt(date));
    if (!dateArg || !path)
        return std::nullopt;
    TFieldResult result;
    RunModelCall(state, result, *dateArg, Store(0.0L), Store(0.0L), Store(0.0L), *path);
    if (result.Status != kStatusOk || !state.HasTimed)
        return std::nullopt;
    // The coefficients the call advanced to the date, as the library evaluates them.
    return DipoleCoefficients{state.Timed.Gt[1][0], state.Timed.Gt[1][1], state.Timed.Ht[1][1]};
}

} // namespace norvane::calc
