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

// The request's model, or nothing with the exit status in exitStatus after its message (a full
// model file that does not read: 1).
std::unique_ptr<ChartSource> OpenChartSource(const Request& request, int& exitStatus);

// The request's years from --from to --to by --step, each within the model's span when it has
// one; nothing, with the exit status (2) after the message, otherwise.
std::optional<std::vector<double>> RequestYears(const Request& request, const ChartSource& source,
                                                int& exitStatus);

// The request's --date (today when not given) as a chart's date: for a full model the exact
// decimal year of the text as given (a decimal year as it stands); nothing, with the exit
// status (1, the library's status 3) after the message, when it does not read.
std::optional<ChartDate> RequestDate(const Request& request, const ChartSource& source,
                                     int& exitStatus);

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
