// table_text.cpp - an embedded table written out: a C header with its integer arrays and their
// lookup, JSON or CSV, each with the model, the date and the table's worst error.
#include "table_text.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace norvane::calc {
namespace {

std::string Number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// A value of an integer times its scale with as many decimals as the scale has.
std::string Scaled(std::int32_t units, double scale) {
    int decimals = 0;
    for (double s = scale; s < 0.999999 && decimals < 12; s *= 10)
        ++decimals;
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, units * scale);
    return text;
}

std::string Short(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

// A C string literal of text (printable ASCII kept, anything else escaped).
std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f && c != '?') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", c);
            out += escaped;
        }
    }
    return out + "\"";
}

// Text for a C comment: no "*/" can end it early.
std::string CommentText(std::string text) {
    for (std::size_t at = text.find("*/"); at != std::string::npos; at = text.find("*/", at))
        text.replace(at, 2, "* /");
    return text;
}

constexpr const char* kLookup = R"(/* d brought into [-180, 180). */
static inline double norvane_table_wrap(double d) {
    return d - 360.0 * floor((d + 180.0) / 360.0);
}

/* The value of a table's array at a point (degrees north and east) by bilinear interpolation
   between the four nodes around it: scale is the array's NORVANE_TABLE_x_SCALE, angle nonzero
   for D (its nodes taken within 180 degrees of each other, the result in (-180, 180]).
   Latitudes beyond +-90 are taken at the pole; longitudes are wrapped. */
static inline double norvane_table_lookup(const int32_t *values, double scale, int angle,
                                          double latitude, double longitude) {
    const double lat = latitude > 90.0 ? 90.0 : latitude < -90.0 ? -90.0 : latitude;
    const double lon = longitude - 360.0 * floor((longitude + 180.0) / 360.0);
    const double y = (lat + 90.0) / NORVANE_TABLE_STEP;
    const double x = (lon + 180.0) / NORVANE_TABLE_STEP;
    int row = (int)y;
    int column = (int)x;
    double fy, fx, v00, v10, v01, v11, value;
    long at;
    if (row > NORVANE_TABLE_ROWS - 2)
        row = NORVANE_TABLE_ROWS - 2;
    if (column > NORVANE_TABLE_COLUMNS - 2)
        column = NORVANE_TABLE_COLUMNS - 2;
    fy = y - row;
    fx = x - column;
    at = (long)row * NORVANE_TABLE_COLUMNS + column;
    v00 = values[at] * scale;
    v10 = values[at + 1] * scale;
    v01 = values[at + NORVANE_TABLE_COLUMNS] * scale;
    v11 = values[at + NORVANE_TABLE_COLUMNS + 1] * scale;
    if (angle) {
        v10 = v00 + norvane_table_wrap(v10 - v00);
        v01 = v00 + norvane_table_wrap(v01 - v00);
        v11 = v00 + norvane_table_wrap(v11 - v00);
    }
    value = (v00 * (1.0 - fx) + v10 * fx) * (1.0 - fy) + (v01 * (1.0 - fx) + v11 * fx) * fy;
    if (angle) {
        value = norvane_table_wrap(value);
        if (value == -180.0)
            value = 180.0;
    }
    return value;
}
)";

} // namespace

std::string WorstErrorsText(const EmbeddedTable& table, const std::vector<WorstError>& errors) {
    std::string out;
    for (std::size_t k = 0; k < table.Elements.size(); ++k) {
        if (k > 0)
            out += "; ";
        out += std::string(table.Elements[k].Name) + " " + Short(errors[k].Error) + " " +
               table.Elements[k].Unit + " at " + Short(errors[k].Latitude) + ", " +
               Short(errors[k].Longitude);
    }
    return out;
}

std::string TableHeaderText(const EmbeddedTable& table, const TableSource& source,
                            const std::vector<WorstError>& errors) {
    std::string out;
    out += "/* norvane_table.h - " + CommentText(source.ModelName) +
           " magnetic field table written by norvane-calc --table.\n\n";
    out += "   The model's declination D, inclination I and total intensity F";
    if (table.Elements.size() > 3)
        out += " and their annual change";
    out += " on a\n   " + Short(table.Step) +
           "-degree grid of the whole Earth, as integers times their scale; read them with\n"
           "   norvane_table_lookup or the functions below it (bilinear interpolation).\n\n";
    out += "   Model: " + CommentText(source.ModelName) + ", " + CommentText(source.ModelFile) +
           ", epoch " + Short(source.ModelEpoch) + ", sha256 " + CommentText(source.Sha256) + "\n";
    out += "   Date: " + CommentText(source.Date) + " (" + Number(source.DecimalYear) +
           "), elevation " + Short(source.ElevationKm) + " km above the ellipsoid\n";
    out += "   Written: " + CommentText(source.Generated) + "\n";
    out += "   Worst bilinear error against the model on a 0.25-degree grid where H is 2000 nT\n"
           "   or more:\n";
    for (std::size_t k = 0; k < table.Elements.size(); ++k)
        out += "     " + std::string(table.Elements[k].Name) + " " + Short(errors[k].Error) + " " +
               table.Elements[k].Unit + " at " + Short(errors[k].Latitude) + ", " +
               Short(errors[k].Longitude) + "\n";
    out += "*/\n#ifndef NORVANE_TABLE_H\n#define NORVANE_TABLE_H\n\n#include <math.h>\n"
           "#include <stdint.h>\n\n";
    out += "#define NORVANE_TABLE_MODEL " + Literal(source.ModelName) + "\n";
    out += "#define NORVANE_TABLE_MODEL_FILE " + Literal(source.ModelFile) + "\n";
    out += "#define NORVANE_TABLE_MODEL_EPOCH " + Number(source.ModelEpoch) + "\n";
    out += "#define NORVANE_TABLE_MODEL_SHA256 " + Literal(source.Sha256) + "\n";
    out += "#define NORVANE_TABLE_DATE " + Literal(source.Date) + "\n";
    out += "#define NORVANE_TABLE_DECIMAL_YEAR " + Number(source.DecimalYear) + "\n";
    out += "#define NORVANE_TABLE_ELEVATION_KM " + Number(source.ElevationKm) + "\n";
    out += "#define NORVANE_TABLE_GENERATED " + Literal(source.Generated) + "\n\n";
    out += "/* The grid: node (row, column) lies at latitude LAT0 + row * STEP, longitude\n"
           "   LON0 + column * STEP; rows run south to north, columns west to east. */\n";
    out += "#define NORVANE_TABLE_LAT0 -90.0\n#define NORVANE_TABLE_LON0 -180.0\n";
    out += "#define NORVANE_TABLE_STEP " + Number(table.Step) + "\n";
    out += "#define NORVANE_TABLE_ROWS " + std::to_string(table.Rows) + "\n";
    out += "#define NORVANE_TABLE_COLUMNS " + std::to_string(table.Columns) + "\n\n";
    for (std::size_t k = 0; k < table.Elements.size(); ++k) {
        const TableElement& e = table.Elements[k];
        out += "/* " + std::string(e.Label) + ", " + e.Unit + " per " + Number(e.Scale) +
               " units */\n";
        out += "#define NORVANE_TABLE_" + std::string(e.Name) + "_SCALE " + Number(e.Scale) + "\n";
        out += "static const int32_t norvane_table_" + std::string(e.Name) +
               "[NORVANE_TABLE_ROWS * NORVANE_TABLE_COLUMNS] = {";
        const std::vector<std::int32_t>& v = table.Values[k];
        for (std::size_t i = 0; i < v.size(); ++i) {
            out += i % 10 == 0 ? "\n    " : " ";
            out += std::to_string(v[i]);
            if (i + 1 < v.size())
                out += ",";
        }
        out += "\n};\n\n";
    }
    out += kLookup;
    for (const TableElement& e : table.Elements) {
        const std::string name = e.Name;
        out += "\n/* " + std::string(e.Label) + " at a point, " + e.Unit + " */\n";
        out += "static inline double norvane_table_" + name +
               "_at(double latitude, double longitude) {\n    return "
               "norvane_table_lookup(norvane_table_" +
               name + ", NORVANE_TABLE_" + name + "_SCALE, " + (e.Angle ? "1" : "0") +
               ", latitude, longitude);\n}\n";
    }
    out += "\n#endif /* NORVANE_TABLE_H */\n";
    return out;
}

std::string TableJsonText(const EmbeddedTable& table, const TableSource& source,
                          const std::vector<WorstError>& errors) {
    nlohmann::ordered_json j;
    j["model"] = {{"name", source.ModelName},
                  {"file", source.ModelFile},
                  {"epoch", source.ModelEpoch},
                  {"sha256", source.Sha256}};
    j["date"] = source.Date;
    j["decimal_year"] = source.DecimalYear;
    j["elevation_km"] = source.ElevationKm;
    j["generated"] = source.Generated;
    j["grid"] = {{"lat0", -90.0},
                 {"lon0", -180.0},
                 {"step", table.Step},
                 {"rows", table.Rows},
                 {"columns", table.Columns},
                 {"order", "rows south to north, each west to east"}};
    nlohmann::ordered_json elements = nlohmann::ordered_json::object();
    for (std::size_t k = 0; k < table.Elements.size(); ++k) {
        const TableElement& e = table.Elements[k];
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (int row = 0; row < table.Rows; ++row) {
            const auto begin = table.Values[k].begin() + static_cast<long>(row) * table.Columns;
            rows.push_back(std::vector<std::int32_t>(begin, begin + table.Columns));
        }
        elements[e.Name] = {{"name", e.Label},
                            {"unit", e.Unit},
                            {"scale", e.Scale},
                            {"angle", e.Angle},
                            {"worst_error",
                             {{"value", errors[k].Error},
                              {"latitude", errors[k].Latitude},
                              {"longitude", errors[k].Longitude}}},
                            {"values", rows}};
    }
    j["elements"] = elements;
    j["check"] = {{"step", kCheckStep}, {"excludes", "H below 2000 nT"}};
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string TableCsvText(const EmbeddedTable& table) {
    std::string out = "latitude,longitude";
    for (const TableElement& e : table.Elements)
        out += std::string(",") + e.Name;
    out += "\n";
    for (int row = 0; row < table.Rows; ++row)
        for (int column = 0; column < table.Columns; ++column) {
            out += Number(-90.0 + row * table.Step) + "," + Number(-180.0 + column * table.Step);
            const std::size_t at = static_cast<std::size_t>(row) * table.Columns + column;
            for (std::size_t k = 0; k < table.Elements.size(); ++k)
                out += "," + Scaled(table.Values[k][at], table.Elements[k].Scale);
            out += "\n";
        }
    return out;
}

} // namespace norvane::calc
