// grid_csv.h - the field elements at a grid's nodes as CSV lines, written row by row.
#pragma once

#include "grid_layout.h"
#include "node_elements.h"
#include "output_file.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace norvane::calc {

// The lines of a grid's rows, one per node, nodes from the west: "latitude,longitude,D,I,H,X,Y,Z,F"
// with the longitude within -180..180 as it was evaluated, values in full precision with '.'
// (PreciseText), left empty where a node has no value. The columns' longitude texts are made
// once for the grid, and a row's lines go straight into one text; RowText may run on several
// threads at once.
class GridCsvLines {
  public:
    explicit GridCsvLines(const gis::GridLayout& layout);

    // The lines of row (nodes: layout.Columns of them), in place of text's contents.
    void RowText(int row, std::span<const gis::Elements> nodes, std::string& text) const;

  private:
    gis::GridLayout Layout;
    std::string Longitudes;           // ",longitude" of each column, one after the other
    std::vector<std::size_t> Offsets; // where each column's starts, and the end
    std::size_t LongestLongitude = 0;
};

// A header "latitude,longitude,D,I,H,X,Y,Z,F" (with sigmas ",sigma_D,...,sigma_F" after it),
// then the rows' lines as GridCsvLines makes them, rows from the north. Written as a
// gis::OutputFile: path changes only at Close(); every failure throws gis::OutputError.
class GridCsv {
  public:
    explicit GridCsv(const std::string& path, bool sigmas = false);

    void WriteText(const std::string& text);
    // Finishes the file and puts it in place of path.
    void Close();

  private:
    gis::OutputFile File;
};

} // namespace norvane::calc
