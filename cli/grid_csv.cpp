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
    WriteText(RowText(layout, row, nodes));
}

std::string GridCsv::RowText(const gis::GridLayout& layout, int row,
                             std::span<const gis::Elements> nodes) {
    std::string text;
    const std::string latitude = PreciseText(layout.Latitude(row));
    for (int column = 0; column < layout.Columns; ++column) {
        text += latitude;
        text += ',';
        text += PreciseText(gis::WrappedLongitude(layout.Longitude(column)));
        for (const double value : nodes[column]) {
            text += ',';
            if (!std::isnan(value))
                text += PreciseText(value);
        }
        text += '\n';
    }
    return text;
}

void GridCsv::WriteText(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), File);
}

void GridCsv::Close() {
    std::FILE* file = File;
    File = nullptr;
    const bool failed = std::ferror(file) != 0;
    if (std::fclose(file) != 0 || failed)
        throw std::runtime_error("writing " + Path + " failed");
}

} // namespace norvane::calc
