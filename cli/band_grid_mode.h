// band_grid_mode.h - --grid with --bands, --type, --cog or a netCDF file: the chosen bands of
// any model as GeoTIFF, Cloud-Optimized GeoTIFF, netCDF (CF) or CSV.
#pragma once

#include "request.h"

namespace norvane::calc {

// Whether the grid asks for more than the seven elements as Float64 GeoTIFF or CSV.
bool IsBandGrid(const Request& request);

int RunBandGrid(const Request& request);

} // namespace norvane::calc
