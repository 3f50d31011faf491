// elements_text.h - the field elements as captioned lines for reading, in the command line's
// --elements listing and the Field Details window alike.
#pragma once

#include "field_elements.h"

#include <string>
#include <vector>

namespace norvane {

struct ElementLine {
    std::string Caption;  // a heading when Value is empty
    std::string Value;    // with its unit
    bool Warning = false; // the warnings line, when it holds any
};

// The lines: the seven elements, their annual change (D and I also in minutes of arc), the grid
// variation, zone, convergence and grid declination, and the warnings ("none" when there are
// none). Numbers use decimalSeparator.
std::vector<ElementLine> ElementsLines(const FieldElements& e, char decimalSeparator);

// The warnings joined by separator ("; " in the listing and the window, ";" in the batch).
std::string WarningsText(const FieldElements& e, const char* separator);

// The lines as plain text, one per line: headings alone, captions padded to one column.
std::string LinesText(const std::vector<ElementLine>& lines);

} // namespace norvane
