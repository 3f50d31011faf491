// run_warnings.h - the warnings that hold for a whole run: a date outside the model file's five
// years, a height outside the range the model states.
#pragma once

#include "request.h"

#include <string>
#include <vector>

namespace norvane::calc {

// The warnings of the request's date, height and model file, in the order the elements list
// them: kWarningExtrapolated, kWarningOutsideHeights.
std::vector<std::string> RunWarnings(const Request& request);

// Writes each warning on standard error as "norvane-calc: warning: WARNING (what it means)".
void ReportWarnings(const std::vector<std::string>& warnings, const Request& request);

// The warnings joined by "; ", as the files' metadata hold them.
std::string JoinedWarnings(const std::vector<std::string>& warnings);

} // namespace norvane::calc
