// table_text.h - an embedded table written out: a C header with its integer arrays and their
// lookup, JSON or CSV, each with the model, the date and the table's worst error.
#pragma once

#include "embedded_table.h"

#include <string>
#include <vector>

namespace norvane::calc {

// Where a table's values come from.
struct TableSource {
    std::string ModelName;  // "WMM-2025"
    std::string ModelFile;  // "WMM2025.COF"
    double ModelEpoch = 0;  // 2025.0
    std::string Sha256;     // of the model file
    std::string Date;       // the date the table holds, as given
    double DecimalYear = 0; // the same as a decimal year
    double ElevationKm = 0; // above the ellipsoid
    std::string Generated;  // the day the table was written, YYYY-MM-DD
};

// The C header: include guard, the provenance and grid as macros, one static const int32_t array
// per element (rows south to north, each west to east) with its scale, the worst errors in a
// comment, and static inline lookups norvane_table_lookup and one per element, C99 and C++.
std::string TableHeaderText(const EmbeddedTable& table, const TableSource& source,
                            const std::vector<WorstError>& errors);

// One JSON object: "model", "date", "decimal_year", "elevation_km", "generated", "grid"
// (origin, step, rows, columns), "elements" (each with unit, scale, the integer "values" row by
// row, "worst_error" with its place).
std::string TableJsonText(const EmbeddedTable& table, const TableSource& source,
                          const std::vector<WorstError>& errors);

// CSV: "latitude,longitude,D,I,F[,dD_dt,dI_dt,dF_dt]", one line per node, rows south to north,
// the values in their units (the integers times their scale).
std::string TableCsvText(const EmbeddedTable& table);

// "D 1.23 deg at 80.25, -100.5; I ...", for the report on standard error.
std::string WorstErrorsText(const EmbeddedTable& table, const std::vector<WorstError>& errors);

} // namespace norvane::calc
