// bearing_options.h - the readers of --bearing, its frame (--from, --bearing-from) and
// --grid-crs (how they go together is in the option table's rules).
#pragma once

#include "option_table.h"

#include <string>
#include <string_view>

namespace norvane::calc {

// --bearing DEG: degrees from 0 to 360 (360 is north again).
bool ReadBearingDegrees(std::string_view name, std::string_view value, Request& r,
                        std::string& error);

// --bearing-from, and --from in one point and the batch: true, magnetic or grid.
bool ReadBearingFrom(std::string_view name, std::string_view value, Request& r, std::string& error);

// --grid-crs EPSG:CODE: a CRS named by its EPSG code alone, so that no other text reaches PROJ
// (whether it is a projected CRS is known once PROJ reads it).
bool ReadGridCrs(std::string_view name, std::string_view value, Request& r, std::string& error);

} // namespace norvane::calc
