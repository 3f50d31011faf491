// chart_run.h - what norvane-calc's chart modes share: the model opened for the request, the
// years checked against its span, the files' metadata, and text files written whole or not at
// all.
#pragma once

#include "chart_files.h"
#include "chart_source.h"
#include "request.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace norvane::calc {

// The request's model; throws the ModeFailure of Failed when a full model file does not read.
std::unique_ptr<ChartSource> OpenChartSource(const Request& request);

// The request's years from --from to --to by --step, each within the model's span when it has
// one; throws the ModeFailure of UsageError otherwise.
std::vector<double> RequestYears(const Request& request, const ChartSource& source);

// The request's --date (today when not given) as a chart's date: for a full model the exact
// decimal year of the text as given (a decimal year as it stands); throws the ModeFailure of
// LibraryFailure (status 3, or the model's at the date) when it does not read or evaluate.
ChartDate RequestDate(const Request& request, const ChartSource& source);

// The warnings of a chart at one date (kWarningExtrapolated, kWarningOutsideHeights), each told
// on standard error: for a .MD model the request's (RunWarnings), for a full model those of its
// own span and stated heights at the chart's height.
std::vector<std::string> ChartWarnings(const Request& request, const ChartSource& source,
                                       const ChartDate& date);

// The metadata of a chart at one date: the model, the date and the elevation (km above the
// ellipsoid, whatever --elev-unit the height was given in).
gis::FileMetadata ChartMetadata(const ChartSource& source, const ChartDate& date,
                                const Request& request);

// Writes text into path whole or not at all, through gis::OutputFile (a file beside it, each
// write checked, renamed over path once complete). Throws gis::OutputError with the reason.
void WriteTextFile(const std::string& path, const std::string& text);

// Runs write, reporting a failure (its exception's message) as a failed output: exit status 3.
int WriteOrReport(const std::function<void()>& write);

} // namespace norvane::calc
