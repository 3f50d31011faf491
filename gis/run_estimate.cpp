// run_estimate.cpp - what a grid or line run will take before it runs, and its limits.
#include "run_estimate.h"

#include "file_extension.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace norvane::gis {
namespace {

// The bytes a node takes while its row is in flight: its record (43 bytes), its seven elements
// and, for CSV, its text (about 121 bytes a node, measured on world grids).
constexpr double kRecordBytes = 43, kElementBytes = 56, kCsvNodeBytes = 121;
// A GeoTIFF node at most (DEFLATE makes about 40 of them) and GDAL's block cache.
constexpr double kTiffNodeBytes = 56, kTiffCacheBytes = 64 << 20;
// A program's own memory besides its grid: the library, GDAL and their tables.
constexpr double kBaseBytes = 60e6;

double RowBytes(const GridLayout& layout, int jobs, double perNode) {
    return 2.0 * std::max(jobs, 1) * layout.Columns * perNode;
}

std::string Count(double n) {
    char text[32];
    if (n >= 1e9)
        std::snprintf(text, sizeof text, "%.1f billion", n / 1e9);
    else if (n >= 1e6)
        std::snprintf(text, sizeof text, "%.1f million", n / 1e6);
    else
        std::snprintf(text, sizeof text, "%.0f", n);
    return text;
}

} // namespace

RunLimits DefaultLimits() {
    RunLimits limits;
    const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        limits.MemoryBytes = std::min(limits.MemoryBytes, 0.5 * pages * pageSize);
    return limits;
}

std::string ByteText(double bytes) {
    char text[32];
    if (bytes >= 1e9)
        std::snprintf(text, sizeof text, "%.1f GB", bytes / 1e9);
    else if (bytes >= 1e6)
        std::snprintf(text, sizeof text, "%.0f MB", bytes / 1e6);
    else
        std::snprintf(text, sizeof text, "%.0f kB", std::ceil(bytes / 1e3));
    return text;
}

std::string OverLimits(const RunEstimate& e, const RunLimits& limits, const char* smaller) {
    std::string over;
    const auto add = [&](const std::string& what) { over += (over.empty() ? "" : ", ") + what; };
    if (e.Nodes > limits.Nodes)
        add(Count(static_cast<double>(e.Nodes)) + " nodes (limit " +
            Count(static_cast<double>(limits.Nodes)) + ")");
    if (e.MemoryBytes > limits.MemoryBytes)
        add(ByteText(e.MemoryBytes) + " of memory (limit " + ByteText(limits.MemoryBytes) + ")");
    if (e.OutputBytes > limits.OutputBytes)
        add("a " + ByteText(e.OutputBytes) + " file (limit " + ByteText(limits.OutputBytes) + ")");
    if (over.empty())
        return over;
    return "this run is estimated at " + over + "; " + smaller +
           " makes it smaller, and --force runs it as it is";
}

RunEstimate EstimateGridFile(const GridLayout& layout, const std::string& extension, int jobs) {
    const bool csv = LowerExtension("x" + extension) == ".csv";
    RunEstimate e;
    e.Nodes = layout.Nodes();
    const double perNode = kRecordBytes + kElementBytes + (csv ? kCsvNodeBytes : 0);
    e.MemoryBytes = kBaseBytes + RowBytes(layout, jobs, perNode) + (csv ? 0 : kTiffCacheBytes);
    e.OutputBytes = static_cast<double>(e.Nodes) * (csv ? kCsvNodeBytes : kTiffNodeBytes);
    return e;
}

RunEstimate EstimateLineGrid(const GridLayout& layout, int jobs) {
    RunEstimate e;
    e.Nodes = layout.Nodes();
    // The declination and H of every node, and GDAL's raster of the turned values while
    // contouring.
    e.MemoryBytes = kBaseBytes + RowBytes(layout, jobs, kRecordBytes + kElementBytes) +
                    3.0 * 8 * static_cast<double>(e.Nodes);
    return e;
}

RunEstimate EstimateChartGrid(const GridLayout& layout, int jobs, bool annualChange) {
    RunEstimate e = EstimateLineGrid(layout, jobs);
    if (annualChange)
        e.MemoryBytes += 3.0 * 8 * static_cast<double>(e.Nodes);
    return e;
}

double ChartLinesBytes(long long vertices) {
    // Measured on world runs of F's lines (29 million vertices in 1.25 GB): a vertex's two
    // numbers in the line, its copy in the driver's feature, and the vectors' spare room.
    constexpr double kVertexBytes = 44;
    return static_cast<double>(vertices) * kVertexBytes;
}

namespace {

// The vertices at each level from the level arcs that the sides between neighbouring nodes
// cover: side(a, b, addArc) calls addArc(low, high) for each arc of values the side between
// values a and b passes through. Counted through a difference array over the level indices: +1
// at the first level an arc crosses, -1 after its last.
template <typename Side>
std::vector<long long> Crossings(const GridLayout& layout, std::span<const double> values,
                                 std::span<const double> levels, Side side) {
    std::vector<long long> change(levels.size() + 1, 0);
    const auto addArc = [&](double low, double high) { // low <= high
        const auto first = std::lower_bound(levels.begin(), levels.end(), low) - levels.begin();
        const auto last = std::upper_bound(levels.begin(), levels.end(), high) - levels.begin();
        if (first < last) {
            ++change[static_cast<std::size_t>(first)];
            --change[static_cast<std::size_t>(last)];
        }
    };
    const auto at = [&](int row, int column) {
        return values[static_cast<std::size_t>(row) * layout.Columns + column];
    };
    for (int row = 0; row < layout.Rows; ++row)
        for (int column = 0; column < layout.Columns; ++column) {
            const double a = at(row, column);
            if (std::isnan(a))
                continue;
            if (column + 1 < layout.Columns && !std::isnan(at(row, column + 1)))
                side(a, at(row, column + 1), addArc);
            if (row + 1 < layout.Rows && !std::isnan(at(row + 1, column)))
                side(a, at(row + 1, column), addArc);
        }
    std::vector<long long> vertices(levels.size());
    long long running = 0;
    for (std::size_t i = 0; i < levels.size(); ++i)
        vertices[i] = running += change[i];
    return vertices;
}

} // namespace

std::vector<long long> DeclinationCrossings(const GridLayout& layout,
                                            std::span<const double> declination,
                                            std::span<const double> levels) {
    // The short way round between the two values, within [-180, 180].
    return Crossings(layout, declination, levels, [](double a, double b, const auto& addArc) {
        double d = std::fmod(b - a, 360.0);
        if (d > 180)
            d -= 360;
        else if (d < -180)
            d += 360;
        double low = std::min(a, a + d), high = std::max(a, a + d);
        if (high > 180) {
            addArc(low, 180);
            addArc(-180, high - 360);
        } else if (low < -180) {
            addArc(-180, high);
            addArc(low + 360, 180);
        } else {
            addArc(low, high);
        }
    });
}

std::vector<long long> ValueCrossings(const GridLayout& layout, std::span<const double> values,
                                      std::span<const double> levels) {
    return Crossings(layout, values, levels, [](double a, double b, const auto& addArc) {
        addArc(std::min(a, b), std::max(a, b));
    });
}

double LineFileBytes(long long vertices, long long lines, const std::string& extension) {
    const std::string ext = LowerExtension("x" + extension);
    // Measured on world runs: a vertex as text in GeoJSON, in GeoPackage's and a shapefile's
    // binary geometries, and each feature's own bytes.
    const double perVertex = ext == ".gpkg" ? 22 : ext == ".shp" ? 17 : 34;
    return static_cast<double>(vertices) * perVertex + static_cast<double>(lines) * 200;
}

std::vector<std::pair<std::size_t, std::size_t>> LevelBatches(std::span<const long long> vertices,
                                                              long long maxVertices) {
    std::vector<std::pair<std::size_t, std::size_t>> batches;
    std::size_t first = 0;
    long long sum = 0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (i > first && sum + vertices[i] > maxVertices) {
            batches.emplace_back(first, i);
            first = i;
            sum = 0;
        }
        sum += vertices[i];
    }
    if (first < vertices.size())
        batches.emplace_back(first, vertices.size());
    return batches;
}

} // namespace norvane::gis
