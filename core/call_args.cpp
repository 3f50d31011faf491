// call_args.cpp - the arguments of one library call, and its two text arguments made from text:
// refused when too long (the command line) or cut to fit (the windows).
#include "call_args.h"

#include "real48.h"

#include <algorithm>
#include <cstring>

namespace norvane {
namespace {

// Copies the first size - 1 characters of text at most into buffer, which is zeroed first.
template <std::size_t Size> void CutInto(char (&buffer)[Size], std::string_view text) noexcept {
    std::memset(buffer, 0, Size);
    std::memcpy(buffer, text.data(), std::min(text.size(), Size - 1));
}

template <std::size_t Size> std::string TextIn(const char (&buffer)[Size]) {
    return std::string(buffer, strnlen(buffer, Size - 1));
}

} // namespace

std::optional<TDateArg> FittedDateArg(std::string_view text) noexcept {
    if (text.size() >= sizeof TDateArg::Text)
        return std::nullopt;
    return CutDateArg(text);
}

std::optional<TModelArg> FittedModelArg(std::string_view text) noexcept {
    if (text.size() >= sizeof TModelArg::Text)
        return std::nullopt;
    return CutModelArg(text);
}

TDateArg CutDateArg(std::string_view text) noexcept {
    TDateArg date;
    CutInto(date.Text, text);
    return date;
}

TModelArg CutModelArg(std::string_view text) noexcept {
    TModelArg model;
    CutInto(model.Text, text);
    return model;
}

std::string TextOf(const TDateArg& date) {
    return TextIn(date.Text);
}

std::string TextOf(const TModelArg& model) {
    return TextIn(model.Text);
}

std::optional<CallArgs> FittedCallArgs(std::string_view date, long double latitude,
                                       long double longitude, long double elevation,
                                       std::string_view modelPath) noexcept {
    const auto dateArg = FittedDateArg(date);
    const auto modelArg = FittedModelArg(modelPath);
    CallArgs args;
    if (!dateArg || !modelArg || !TryStore(latitude, args.Latitude) ||
        !TryStore(longitude, args.Longitude) || !TryStore(elevation, args.Elevation))
        return std::nullopt;
    args.Date = *dateArg;
    args.Model = *modelArg;
    return args;
}

} // namespace norvane
