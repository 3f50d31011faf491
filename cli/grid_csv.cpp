// grid_csv.cpp - the field elements at a grid's nodes as CSV lines, written row by row.
#include "grid_csv.h"

#include "output.h"

#include <cmath>

namespace norvane::calc {

GridCsv::GridCsv(const std::string& path) : File(path, gis::OutputKind::Stream) {
    File.Write("latitude,longitude,D,I,H,X,Y,Z,F\n");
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
    File.Write(text);
}

void GridCsv::Close() {
    File.Commit();
}

} // namespace norvane::calc
