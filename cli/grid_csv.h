// grid_csv.h - the field elements at a grid's nodes as CSV lines, written row by row.
#pragma once

#include "grid_layout.h"
#include "node_elements.h"
#include "output_file.h"

#include <span>
#include <string>

namespace norvane::calc {

// A header "latitude,longitude,D,I,H,X,Y,Z,F", then one line per node, rows from the north and
// nodes from the west, the longitude within -180..180 as it was evaluated; values in full
// precision with '.', left empty where a node has no value. Written as a gis::OutputFile: path
// changes only at Close(); every failure throws gis::OutputError.
class GridCsv {
  public:
    explicit GridCsv(const std::string& path);

    void WriteRow(const gis::GridLayout& layout, int row, std::span<const gis::Elements> nodes);
    // The lines WriteRow writes, for a thread other than the writer's to make, and their writing.
    static std::string RowText(const gis::GridLayout& layout, int row,
                               std::span<const gis::Elements> nodes);
    void WriteText(const std::string& text);
    // Finishes the file and puts it in place of path.
    void Close();

  private:
    gis::OutputFile File;
};

} // namespace norvane::calc
