// shc_reader.h - reads an IAGA spherical harmonic coefficient file (.shc), such as IGRF-14.
#pragma once

#include "field_model.h"

#include <string>
#include <string_view>

namespace norvane::fullmodel {

// The model a .shc file's text holds: comment lines starting with '#' (the first one's text
// names the model), a header "nmin nmax ntimes order steps [start end]", the line of the ntimes
// times, then one line "n m value..." for each degree n = 1..nmax and order -n..n (m < 0 holds
// h(n,|m|)), ntimes values each. The coefficients are linear in time between two times (order
// 2, the only one read), extrapolated before the first time with the first interval's rate and
// after the last with the last interval's. Degrees a time does not reach are 0 in its column
// (IGRF-14: degree 10 before 2000, 13 from 2000). Valid from the first to the last time.
// Throws ModelFileError naming fileName and the line on any fault; the header's claims are
// checked against the lines read before anything is allocated for them.
FieldModel ParseShc(std::string_view text, const std::string& fileName);

} // namespace norvane::fullmodel
