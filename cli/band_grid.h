// band_grid.h - a grid of any of the field's values (elements, annual changes, grid variation,
// grid declination, sigmas) at a layout's nodes, row by row, from one model.
#pragma once

#include "grid_bands.h"
#include "grid_layout.h"
#include "magnetic_model.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace norvane::calc {

// Computes the bands at the layout's nodes at a date and height on jobs threads and gives each
// row to take in order, north to south: values[b * layout.Columns + c] is band b's at column c
// (NaN where the node or the value is undefined: GV below 55 degrees of latitude, the rates of
// D, I and H where H is 0, a failed node). Returns the number of nodes that failed; the first
// failure's status goes to firstStatus.
long long ComputeBandRows(const model::MagneticModel& m, const model::ModelDate& date,
                          long double heightKm, const gis::GridLayout& layout,
                          const std::vector<int>& bands, int jobs, const RegionalSettings& settings,
                          int currentYear, char& firstStatus,
                          const std::function<void(int row, std::span<const double>)>& take);

} // namespace norvane::calc
