// elements_call.cpp - a point's field elements from two model calls: at its date and a year on.
#include "elements_call.h"

#include "calendar.h"
#include "date_text.h"
#include "model_path.h"
#include "model_ranges.h"
#include "real48.h"
#include "zelkor_status.h"

namespace norvane {
namespace {

constexpr std::int32_t kRateDays = 365;
constexpr int kModelYears = 5;

std::optional<std::int32_t> DayOf(std::string_view dateText, const RegionalSettings& settings,
                                  int currentYear) {
    return ReadDate(dateText, settings.ShortDateFormat, settings.DateSeparator, currentYear);
}

std::string DateText(std::int32_t dayNumber, const RegionalSettings& settings) {
    const CivilDate d = DateOfDayNumber(dayNumber);
    return WriteDate(d.Year, d.Month, d.Day, OrderOf(settings.ShortDateFormat),
                     settings.DateSeparator);
}

} // namespace

std::optional<RateDate> RateDateFor(std::string_view dateText, const RegionalSettings& settings,
                                    int currentYear) {
    const auto day = DayOf(dateText, settings, currentYear);
    if (!day)
        return std::nullopt;
    const std::int32_t step = *day + kRateDays <= kLastDay ? kRateDays : -kRateDays;
    return RateDate{DateText(*day + step, settings), step / 365.25};
}

bool IsExtrapolated(std::string_view dateText, std::string_view modelPath,
                    const RegionalSettings& settings, int currentYear) {
    FirstOfJanuaryBuffer epochText;
    const auto epoch = DayOf(FirstOfJanuaryText(EpochYearText(modelPath), settings.ShortDateFormat,
                                                settings.DateSeparator, epochText),
                             settings, currentYear);
    const auto day = DayOf(dateText, settings, currentYear);
    if (!epoch || !day)
        return false;
    const CivilDate e = DateOfDayNumber(*epoch);
    return *day < *epoch || *day >= DayNumber(e.Year + kModelYears, 1, 1);
}

bool IsOutsideHeightRange(std::string_view modelPath, long double elevation) {
    const ModelRanges* model = RangesOfPath(modelPath);
    return model != nullptr && OutsideHeightRange(*model, elevation);
}

ElementsOutcome CompleteElements(const TFieldResult& first, const CallArgs& args,
                                 const RegionalSettings& settings, int currentYear,
                                 const ModelCall& call) {
    if (first.Status != kStatusOk)
        return {first.Status, std::nullopt};
    const std::string dateText = TextOf(args.Date);
    const auto rate = RateDateFor(dateText, settings, currentYear);
    if (!rate)
        return {kStatusBadDate, std::nullopt};
    CallArgs laterArgs = args;
    // Always fits: two-digit day and month, four-digit year.
    laterArgs.Date = CutDateArg(rate->Text);
    const TFieldResult later = call(laterArgs);
    if (later.Status != kStatusOk)
        return {later.Status, std::nullopt};
    const std::string modelPath = TextOf(args.Model);
    const bool extrapolated = IsExtrapolated(dateText, modelPath, settings, currentYear);
    FieldElements elements =
        ComputeElements({first, later, rate->Years, static_cast<double>(Widen(args.Latitude)),
                         static_cast<double>(Widen(args.Longitude)), extrapolated});
    if (IsOutsideHeightRange(modelPath, Widen(args.Elevation)))
        elements.Warnings.emplace_back(kWarningOutsideHeights);
    return {kStatusOk, std::move(elements)};
}

} // namespace norvane
