// run_estimate.h - what a grid or line run will take before it runs: its nodes, its memory and
// the size of its file, held against limits that --force may pass over.
#pragma once

#include "grid_layout.h"

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace norvane::gis {

struct RunEstimate {
    long long Nodes = 0;
    double MemoryBytes = 0;
    double OutputBytes = 0;
};

// What a run may take without --force: 50 million nodes, memory up to half the machine's
// physical memory and at most 2 GB, and a 1 GB file.
struct RunLimits {
    long long Nodes = 50'000'000;
    double MemoryBytes = 2e9;
    double OutputBytes = 1e9;
};
RunLimits DefaultLimits();

// The options that make a run smaller, as OverLimits names them by default.
inline constexpr const char* kSmallerRun =
    "a coarser --step, a smaller --region or a larger --interval";

// Nothing when estimate is within limits, else one line giving the estimate, the limits it
// passes over and the way out: smaller (the options that make the run smaller) or --force.
std::string OverLimits(const RunEstimate& estimate, const RunLimits& limits,
                       const char* smaller = kSmallerRun);

// The bytes as "1.2 GB", "340 MB", "12 kB".
std::string ByteText(double bytes);

// A grid file (extension ".csv", or a GeoTIFF), written by jobs threads that keep at most
// 2 * jobs rows each in flight.
RunEstimate EstimateGridFile(const GridLayout& layout, const std::string& extension, int jobs);

// The grid part of a line run, which keeps one value per node and the contouring's copy of them;
// the lines are estimated from the grid's values (LineFileBytes) once they are known.
RunEstimate EstimateLineGrid(const GridLayout& layout, int jobs);

// The grid part of a chart's lines or zones (one element at every node): as EstimateLineGrid,
// and for an annual change the three components of every node that its second pass holds.
RunEstimate EstimateChartGrid(const GridLayout& layout, int jobs, bool annualChange);

// The memory the lines of a chart take while they are written, vertices vertices in all (held
// whole, with the file driver's copy of each feature).
double ChartLinesBytes(long long vertices);

// The vertices the lines at each of levels (rising) will have through the declination values
// (degrees, NaN where unknown): one for each side between two neighbouring nodes that the level
// crosses, the short way round between the two values.
std::vector<long long> DeclinationCrossings(const GridLayout& layout,
                                            std::span<const double> declination,
                                            std::span<const double> levels);

// The same for values that do not wrap round (any element but the declination): one for each
// side between two neighbouring known nodes whose values lie on either side of the level or on
// it.
std::vector<long long> ValueCrossings(const GridLayout& layout, std::span<const double> values,
                                      std::span<const double> levels);

// The size of a line or area file (extension ".gpkg", ".geojson"/".json" or ".shp") with
// vertices vertices over lines lines (or rings).
double LineFileBytes(long long vertices, long long lines, const std::string& extension);

// The vertices a line run holds at once: its levels are contoured and written in LevelBatches of
// at most this many.
inline constexpr long long kLineVerticesAtOnce = 2'000'000;

// The levels in runs [first, last) of consecutive levels, each run's vertices at most
// maxVertices (a level with more runs alone), so that contouring one run at a time holds a
// bounded number of vertices.
std::vector<std::pair<std::size_t, std::size_t>> LevelBatches(std::span<const long long> vertices,
                                                              long long maxVertices);

} // namespace norvane::gis
