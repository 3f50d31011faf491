// run_warnings.cpp - the warnings that hold for a whole run: a date outside the model file's five
// years, a height outside the range the model states.
#include "run_warnings.h"

#include "date_arg.h"
#include "elements_call.h"
#include "field_elements.h"
#include "model_ranges.h"
#include "output.h"

#include <cstdio>

namespace norvane::calc {

std::vector<std::string> RunWarnings(const Request& r) {
    std::vector<std::string> warnings;
    if (IsExtrapolated(r.DateText, r.ModelPath, r.Settings, CurrentYear()))
        warnings.emplace_back(kWarningExtrapolated);
    if (IsOutsideHeightRange(r.ModelPath, r.Elevation))
        warnings.emplace_back(kWarningOutsideHeights);
    return warnings;
}

void ReportWarnings(const std::vector<std::string>& warnings, const Request& r) {
    if (!warnings.empty())
        std::fflush(stdout); // after what is printed already, where both go to one terminal
    for (const std::string& w : warnings) {
        std::string why;
        if (w == kWarningExtrapolated) {
            why = "the date " + r.DateText + " lies outside the five years of " + r.ModelPath;
        } else if (const ModelRanges* model = RangesOfPath(r.ModelPath)) {
            why = PreciseText(r.Elevation) + " km; " + std::string(model->Name) +
                  " is stated for " + PreciseText(model->LowestKm.value_or(0)) + " to " +
                  PreciseText(model->HighestKm.value_or(0)) + " km";
        }
        std::fprintf(stderr, "norvane-calc: warning: %s (%s)\n", w.c_str(), why.c_str());
    }
}

std::string JoinedWarnings(const std::vector<std::string>& warnings) {
    std::string text;
    for (const std::string& w : warnings)
        text += (text.empty() ? "" : "; ") + w;
    return text;
}

} // namespace norvane::calc
