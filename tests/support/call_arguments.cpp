// call_arguments.cpp - ZELKORC's arguments from plain numbers and texts, and its numbers widened.
#include "call_arguments.h"

#include "real48.h"

#include <cstring>
#include <stdexcept>

namespace norvane::test {

namespace {

template <typename Arg> Arg TextArg(const std::string& text) {
    Arg arg{};
    if (text.size() >= sizeof arg.Text)
        throw std::length_error("argument does not fit its buffer");
    std::memcpy(arg.Text, text.data(), text.size());
    return arg;
}

} // namespace

Real48 R48(double v) {
    return Store(v);
}

double Value(const Real48& r) {
    return static_cast<double>(Widen(r));
}

TDateArg DateArg(const std::string& date) {
    return TextArg<TDateArg>(date);
}

TModelArg ModelArg(const std::string& path) {
    return TextArg<TModelArg>(path);
}

} // namespace norvane::test
