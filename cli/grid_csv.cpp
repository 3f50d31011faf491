// grid_csv.cpp - the field elements at a grid's nodes as CSV lines, written row by row.
#include "grid_csv.h"

#include "decimal_digits.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace norvane::calc {

GridCsvLines::GridCsvLines(const gis::GridLayout& layout) : Layout(layout) {
    char text[kPreciseTextMax];
    for (int column = 0; column < layout.Columns; ++column) {
        Offsets.push_back(Longitudes.size());
        Longitudes += ',';
        Longitudes.append(text,
                          WritePreciseText(text, gis::WrappedLongitude(layout.Longitude(column))));
        LongestLongitude = std::max(LongestLongitude, Longitudes.size() - Offsets.back());
    }
    Offsets.push_back(Longitudes.size());
}

void GridCsvLines::RowText(int row, std::span<const gis::Elements> nodes, std::string& text) const {
    char latitude[kPreciseTextMax];
    const auto latitudeSize =
        static_cast<std::size_t>(WritePreciseText(latitude, Layout.Latitude(row)) - latitude);
    // Room for the longest line, then cut to what was written.
    const std::size_t longestLine =
        latitudeSize + LongestLongitude + gis::ElementCount * (1 + kPreciseTextMax) + 1;
    text.resize(longestLine * static_cast<std::size_t>(Layout.Columns));
    char* out = text.data();
    for (int column = 0; column < Layout.Columns; ++column) {
        std::memcpy(out, latitude, latitudeSize);
        out += latitudeSize;
        const std::size_t from = Offsets[static_cast<std::size_t>(column)];
        const std::size_t size = Offsets[static_cast<std::size_t>(column) + 1] - from;
        std::memcpy(out, Longitudes.data() + from, size);
        out += size;
        for (const double value : nodes[static_cast<std::size_t>(column)]) {
            *out++ = ',';
            if (!std::isnan(value))
                out = WritePreciseText(out, value);
        }
        *out++ = '\n';
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
}

GridCsv::GridCsv(const std::string& path, bool sigmas) : File(path, gis::OutputKind::Stream) {
    File.Write(sigmas ? "latitude,longitude,D,I,H,X,Y,Z,F,sigma_D,sigma_I,sigma_H,sigma_X,sigma_Y,"
                        "sigma_Z,sigma_F\n"
                      : "latitude,longitude,D,I,H,X,Y,Z,F\n");
}

void GridCsv::WriteText(const std::string& text) {
    File.Write(text);
}

void GridCsv::Close() {
    File.Commit();
}

} // namespace norvane::calc
