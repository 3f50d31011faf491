// point_field.cpp - one point's record and elements from the library's model call on a state of
// the caller's own, as norvane-calc's batch computes them.
#include "point_field.h"

#include "elements_call.h"
#include "model_call.h"
#include "real48.h"
#include "zelkor_status.h"

#include <string>

namespace norvane::python {
namespace {

TFieldResult Call(ModelCallState& state, const CallArgs& args) {
    TFieldResult result;
    RunModelCall(state, result, args.Date, args.Latitude, args.Longitude, args.Elevation,
                 args.Model);
    return result;
}

} // namespace

PointOutcome EvaluatePoint(PointStates& states, const CallArgs& args,
                           const RegionalSettings& settings, int currentYear, bool rates) {
    PointOutcome outcome;
    outcome.Record = Call(states.First, args);
    outcome.Status = StatusNumber(outcome.Record.Status);
    if (outcome.Status != 0)
        return outcome;
    if (!rates) {
        const bool extrapolated =
            IsExtrapolated(TextOf(args.Date), TextOf(args.Model), settings, currentYear);
        outcome.Elements = ComputeElements(
            {outcome.Record, outcome.Record, 1.0, static_cast<double>(Widen(args.Latitude)),
             static_cast<double>(Widen(args.Longitude)), extrapolated});
        if (IsOutsideHeightRange(TextOf(args.Model), Widen(args.Elevation)))
            outcome.Elements->Warnings.emplace_back(kWarningOutsideHeights);
        return outcome;
    }
    ElementsOutcome elements =
        CompleteElements(outcome.Record, args, settings, currentYear,
                         [&states](const CallArgs& later) { return Call(states.Rate, later); });
    outcome.Status = StatusNumber(elements.Status);
    outcome.Elements = std::move(elements.Elements);
    return outcome;
}

std::uint8_t WarningFlags(const FieldElements& elements) noexcept {
    std::uint8_t flags = 0;
    for (const std::string& w : elements.Warnings) {
        if (w == kWarningUnreliable)
            flags |= kWarnCompassUnreliable;
        else if (w == kWarningCaution)
            flags |= kWarnCaution;
        else if (w == kWarningExtrapolated)
            flags |= kWarnExtrapolated;
        else if (w == kWarningOutsideHeights)
            flags |= kWarnOutsideHeights;
    }
    return flags;
}

} // namespace norvane::python
