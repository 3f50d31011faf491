// node_elements.h - the seven elements of the field at a node, derived from one result record.
#pragma once

#include "zelkor.h"

#include <array>

namespace norvane::gis {

// D and I in degrees (D east positive, I downward positive), H, X, Y, Z and F in nanotesla.
enum Element { D, I, H, X, Y, Z, F, ElementCount };

using Elements = std::array<double, ElementCount>;

// The record's main elements (norvane::MainElementsOf) in band order; all NaN when Status is not
// '0'.
Elements ElementsOf(const TFieldResult& record) noexcept;

// The elements' short names "D" ... "F", their descriptions and units ("deg" or "nT").
const char* ElementName(int element) noexcept;
const char* ElementDescription(int element) noexcept;
const char* ElementUnit(int element) noexcept;

} // namespace norvane::gis
