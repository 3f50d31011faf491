// value_columns.h - values that may be undefined as norvane-calc writes them: CSV columns of
// degrees to 0.00001 and nT to 0.001, JSON members.
#pragma once

#include "format_float.h"
#include "json_line.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <span>
#include <string>

namespace norvane::calc {

inline constexpr NumberPattern kDegreesPattern = ReadNumberPattern("0.00000");
inline constexpr NumberPattern kNanoteslaPattern = ReadNumberPattern("0.000");

// One value: its column's name, whether it is an angle, and the value where defined.
struct ValueColumn {
    const char* Name;
    bool Angle;
    std::optional<double> Value;
};

// Each value after a comma: angles to 0.00001, the rest to 0.001, an undefined one empty.
inline void AppendValueColumns(std::string& out, std::span<const ValueColumn> columns) {
    for (const ValueColumn& c : columns) {
        out += ',';
        if (c.Value)
            AppendFormatted(out, c.Angle ? kDegreesPattern : kNanoteslaPattern, *c.Value, '.');
    }
}

// Each value as a member under its column's name, an undefined one null.
inline void AddValueMembers(JsonLine& line, std::span<const ValueColumn> columns) {
    for (const ValueColumn& c : columns)
        line.Number(c.Name, c.Value);
}

inline void AddValueMembers(nlohmann::ordered_json& j, std::span<const ValueColumn> columns) {
    for (const ValueColumn& c : columns)
        j[c.Name] = c.Value ? nlohmann::ordered_json(*c.Value) : nlohmann::ordered_json();
}

} // namespace norvane::calc
