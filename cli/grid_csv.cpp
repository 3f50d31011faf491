// grid_csv.cpp - the field elements at a grid's nodes as CSV lines, written row by row.
#include "grid_csv.h"

#include "output.h"

#include <cmath>
#include <stdexcept>

namespace norvane::calc {

GridCsv::GridCsv(const std::string& path) : Path(path), File(std::fopen(path.c_str(), "w")) {
    if (File == nullptr)
        throw std::runtime_error("cannot create " + path);
    std::fputs("latitude,longitude,D,I,H,X,Y,Z,F\n", File);
}

GridCsv::~GridCsv() {
    if (File != nullptr)
        std::fclose(File);
}

void GridCsv::WriteRow(const gis::GridLayout& layout, int row,
                       std::span<const gis::Elements> nodes) {
    std::string line;
    const std::string latitude = PreciseText(layout.Latitude(row));
    for (int column = 0; column < layout.Columns; ++column) {
        line = latitude;
        line += ',';
        line += PreciseText(gis::WrappedLongitude(layout.Longitude(column)));
        for (const double value : nodes[column]) {
            line += ',';
            if (!std::isnan(value))
                line += PreciseText(value);
        }
        line += '\n';
        std::fputs(line.c_str(), File);
    }
}

void GridCsv::Close() {
    std::FILE* file = File;
    File = nullptr;
    const bool failed = std::ferror(file) != 0;
    if (std::fclose(file) != 0 || failed)
        throw std::runtime_error("writing " + Path + " failed");
}

} // namespace norvane::calc
