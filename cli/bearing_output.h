// bearing_output.h - the bearing of --bearing in the three frames, as norvane-calc writes it:
// its CSV columns, its JSON members and its listing lines.
#pragma once

#include "bearing_frames.h"
#include "bearing_request.h"
#include "elements_text.h"
#include "field_elements.h"

#include "json_line.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace norvane::calc {

// The bearing in each frame at a point whose elements are e: the convergence is the UTM/UPS
// zone's (e.Convergence) or that of the request's grid; sigmaDeclination is the model's
// 1-sigma of D, where it publishes one. Nothing where a grid bearing meets no convergence.
std::optional<Bearings> BearingsAt(const BearingRequest& request, const FieldElements& e,
                                   double latitude, double longitude,
                                   std::optional<double> sigmaDeclination);

// The appended columns' names, each after a comma.
extern const char* const kBearingHeader;

// The appended columns, each after a comma, degrees to 0.00001; empty where undefined (and all
// four for nothing, as for a failed line).
std::string BearingColumns(const std::optional<Bearings>& b);

// Adds "bearing_true", "bearing_magnetic", "bearing_grid" and "sigma_bearing_magnetic" to j,
// null where undefined.
void AddBearingJson(nlohmann::ordered_json& j, const std::optional<Bearings>& b);
// The same members written into an open JSON line.
void AddBearingMembers(JsonLine& line, const std::optional<Bearings>& b);

// The listing's lines: a heading, then the three bearings and the sigma, in degrees.
std::vector<ElementLine> BearingLines(const std::optional<Bearings>& b, BearingFrame from,
                                      char decimalSeparator);

// The listing of the bearing at a point, as text (LinesText), for one point's output.
std::string BearingListing(const BearingRequest& request, const FieldElements& e, double latitude,
                           double longitude, std::optional<double> sigmaDeclination,
                           char decimalSeparator);

// Tells on standard error, after what is printed already, that a magnetic bearing has no
// meaning where H is below 2000 nT; nothing elsewhere.
void ReportWeakFieldBearing(const FieldElements& e);

} // namespace norvane::calc
