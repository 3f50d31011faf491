// bearing_output.cpp - the bearing of --bearing in the three frames, as norvane-calc writes it:
// its CSV columns, its JSON members and its listing lines.
#include "bearing_output.h"

#include "format_float.h"

#include <cstdio>

namespace norvane::calc {
namespace {

constexpr const char* kDegrees = "0.00000";

struct Entry {
    const char* Name;
    const char* Caption;
    std::optional<double> Value;
};

std::vector<Entry> Entries(const std::optional<Bearings>& b) {
    const auto get = [&](auto member) {
        return b ? std::optional<double>((*b).*member) : std::nullopt;
    };
    return {{"bearing_true", "True bearing", get(&Bearings::True)},
            {"bearing_magnetic", "Magnetic bearing", get(&Bearings::Magnetic)},
            {"bearing_grid", "Grid bearing", b ? b->Grid : std::nullopt},
            {"sigma_bearing_magnetic", "Magnetic bearing, 1 sigma",
             b ? b->SigmaMagnetic : std::nullopt}};
}

const char* FrameName(BearingFrame frame) {
    switch (frame) {
    case BearingFrame::Magnetic:
        return "magnetic";
    case BearingFrame::Grid:
        return "grid";
    case BearingFrame::True:
        break;
    }
    return "true";
}

} // namespace

const char* const kBearingHeader =
    ",bearing_true,bearing_magnetic,bearing_grid,sigma_bearing_magnetic";

std::optional<Bearings> BearingsAt(const BearingRequest& request, const FieldElements& e,
                                   double latitude, double longitude,
                                   std::optional<double> sigmaDeclination) {
    BearingAngles angles;
    angles.Declination = e.D;
    angles.Convergence =
        request.Grid ? request.Grid->At(latitude, longitude) : std::optional<double>(e.Convergence);
    angles.SigmaDeclination = sigmaDeclination;
    angles.Horizontal = e.H;
    return ConvertBearing(request.Degrees, request.From, angles);
}

std::string BearingColumns(const std::optional<Bearings>& b) {
    std::string out;
    for (const Entry& entry : Entries(b)) {
        out += ',';
        if (entry.Value)
            out += FormatFloat(kDegrees, *entry.Value, '.');
    }
    return out;
}

void AddBearingJson(nlohmann::ordered_json& j, const std::optional<Bearings>& b) {
    for (const Entry& entry : Entries(b))
        j[entry.Name] = entry.Value ? nlohmann::ordered_json(*entry.Value) : nullptr;
}

void AddBearingMembers(JsonLine& line, const std::optional<Bearings>& b) {
    for (const Entry& entry : Entries(b))
        line.Number(entry.Name, entry.Value);
}

std::vector<ElementLine> BearingLines(const std::optional<Bearings>& b, BearingFrame from,
                                      char decimalSeparator) {
    std::vector<ElementLine> lines{{std::string("Bearing (given as ") + FrameName(from) + ")", ""}};
    for (const Entry& entry : Entries(b))
        lines.push_back(
            {entry.Caption, entry.Value
                                ? FormatFloat(kDegrees, *entry.Value, decimalSeparator) + " deg"
                                : "undefined"});
    return lines;
}

std::string BearingListing(const BearingRequest& request, const FieldElements& e, double latitude,
                           double longitude, std::optional<double> sigmaDeclination,
                           char decimalSeparator) {
    return LinesText(BearingLines(BearingsAt(request, e, latitude, longitude, sigmaDeclination),
                                  request.From, decimalSeparator));
}

void ReportWeakFieldBearing(const FieldElements& e) {
    if (!(e.H < kUnreliableBelowNanotesla))
        return;
    std::fflush(stdout); // after what is printed already, where both go to one terminal
    std::fprintf(stderr,
                 "norvane-calc: warning: %s (H below 2000 nT: the magnetic bearing has no "
                 "meaning here)\n",
                 kWarningUnreliable);
}

} // namespace norvane::calc
