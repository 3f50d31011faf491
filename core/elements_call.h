// elements_call.h - a point's field elements from two model calls: at its date and a year on.
#pragma once

#include "call_args.h"
#include "field_elements.h"
#include "regional.h"
#include "zelkor.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace norvane {

// The date of the second call and its distance from the first, in years of 365.25 days.
struct RateDate {
    std::string Text;
    double Years;
};

// 365 days after the date, or 365 days before it where that would pass 31 December 9999; written
// with two-digit day and month and a four-digit year in the order and with the separator of the
// settings. Nothing when dateText does not read as a date by those settings.
std::optional<RateDate> RateDateFor(std::string_view dateText, const RegionalSettings& settings,
                                    int currentYear);

// True when the date lies before 1 January of the model file's epoch year (the four characters
// in front of the last three of its name, as the library takes it) or on or after 1 January
// five years later. False when the date or the epoch does not read.
bool IsExtrapolated(std::string_view dateText, std::string_view modelPath,
                    const RegionalSettings& settings, int currentYear);

// True when the model a model file path names states the heights it holds for (WMM: -1 to
// 850 km) and elevation (km) lies outside them.
bool IsOutsideHeightRange(std::string_view modelPath, long double elevation);

// Makes one model call with these arguments and returns its record.
using ModelCall = std::function<TFieldResult(const CallArgs& args)>;

struct ElementsOutcome {
    char Status; // '0' when Elements holds the values, else the failed call's status
    std::optional<FieldElements> Elements;
};

// Given the first call's arguments and record: when the record holds '0', makes the second call
// (the same arguments at the rate date) through call and derives the elements. A failed first
// record, or a failed second call, gives its status. The warnings end with
// kWarningOutsideHeights when IsOutsideHeightRange holds for the arguments.
ElementsOutcome CompleteElements(const TFieldResult& first, const CallArgs& args,
                                 const RegionalSettings& settings, int currentYear,
                                 const ModelCall& call);

} // namespace norvane
