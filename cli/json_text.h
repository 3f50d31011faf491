// json_text.h - a JSON value as norvane-calc writes it, a file name's bytes that are no UTF-8
// written as U+FFFD.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace norvane::calc {

// The value's text, on one line (indent -1) or indented. A string that is not UTF-8 (a file
// name may hold any bytes) has each byte that does not read replaced by U+FFFD, as a terminal
// shows it, instead of stopping the output.
inline std::string JsonText(const nlohmann::ordered_json& value, int indent = -1) {
    return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace norvane::calc
