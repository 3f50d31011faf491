// call_args.h - the arguments of one library call, and its two text arguments made from text:
// refused when too long (the command line) or cut to fit (the windows).
#pragma once

#include "zelkor.h"

#include <optional>
#include <string>
#include <string_view>

namespace norvane {

// One call's arguments, as ZELKORC takes them.
struct CallArgs {
    TDateArg Date{};
    Real48 Latitude{};  // degrees, north positive
    Real48 Longitude{}; // degrees, east positive
    Real48 Elevation{}; // kilometres
    TModelArg Model{};
};

// The date and model path arguments holding text: nothing when it has more characters than the
// argument holds (10 for the date, 255 for the path).
std::optional<TDateArg> FittedDateArg(std::string_view text) noexcept;
std::optional<TModelArg> FittedModelArg(std::string_view text) noexcept;

// The same, with text cut after the characters the argument holds, as the windows pass them.
TDateArg CutDateArg(std::string_view text) noexcept;
TModelArg CutModelArg(std::string_view text) noexcept;

// The text an argument holds: up to its first NUL.
std::string TextOf(const TDateArg& date);
std::string TextOf(const TModelArg& model);

// The arguments of one call from texts and numbers, the texts refused when too long: nothing when
// a text does not fit its argument or a number lies beyond the Real48 range.
std::optional<CallArgs> FittedCallArgs(std::string_view date, long double latitude,
                                       long double longitude, long double elevation,
                                       std::string_view modelPath) noexcept;

} // namespace norvane
