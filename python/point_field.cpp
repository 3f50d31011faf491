// point_field.cpp - one point's record and elements from the library's model call on a state of
// the caller's own, as norvane-calc's batch computes them.
#include "point_field.h"

#include "elements_call.h"
#include "model_call.h"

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

PointOutcome EvaluatePoint(ModelCallState& state, const CallArgs& args,
                           const RegionalSettings& settings, int currentYear) {
    PointOutcome outcome;
    outcome.Record = Call(state, args);
    outcome.Status = outcome.Record.Status - '0';
    if (outcome.Status != 0)
        return outcome;
    ElementsOutcome elements =
        CompleteElements(outcome.Record, args, settings, currentYear,
                         [&state](const CallArgs& later) { return Call(state, later); });
    outcome.Status = elements.Status - '0';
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
    }
    return flags;
}

} // namespace norvane::python
