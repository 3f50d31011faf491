// elements_text.cpp - the field elements as captioned lines for reading, in the command line's
// --elements listing and the Field Details window alike.
#include "elements_text.h"

#include "angle_text.h"
#include "format_float.h"

#include <algorithm>

namespace norvane {
namespace {

constexpr const char* kAnglePattern = "0.00";
constexpr const char* kAngleRatePattern = "0.000";
constexpr const char* kMinutesRatePattern = "0.0";
constexpr const char* kIntensityPattern = "0.0";
constexpr const char* kUndefined = "undefined (H is 0)";

class Lines {
  public:
    explicit Lines(char decimalSeparator) : Point(decimalSeparator) {}

    void Heading(const char* caption) { Entries.push_back({caption, "", false}); }
    void Add(std::string caption, std::string value, bool warning = false) {
        Entries.push_back({std::move(caption), std::move(value), warning});
    }
    std::string Number(const char* pattern, double v) const {
        return FormatListed(pattern, v, Point);
    }
    // Degrees, then the magnitude in degrees and minutes with the side it lies on.
    std::string Angle(double v, const char* positive, const char* negative) const {
        return Number(kAnglePattern, v) + "\u00b0 (" + DegreesMinutes(v) + " " +
               (v >= 0 ? positive : negative) + ")";
    }
    std::string Intensity(double v) const { return Number(kIntensityPattern, v) + " nT"; }
    std::string AngleRate(const std::optional<double>& v) const {
        if (!v)
            return kUndefined;
        return Number(kAngleRatePattern, *v) + "\u00b0/yr (" +
               Number(kMinutesRatePattern, *v * 60) + "\u2032/yr)";
    }
    std::string IntensityRate(const std::optional<double>& v) const {
        return v ? Number(kIntensityPattern, *v) + " nT/yr" : kUndefined;
    }
    std::vector<ElementLine> Take() { return std::move(Entries); }

  private:
    char Point;
    std::vector<ElementLine> Entries;
};

// Characters of UTF-8 text: its bytes less the continuation bytes.
std::size_t Width(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

std::string WarningsText(const FieldElements& e, const char* separator) {
    std::string text;
    for (const std::string& w : e.Warnings)
        text += (text.empty() ? "" : separator) + w;
    return text;
}

std::vector<ElementLine> ElementsLines(const FieldElements& e, char decimalSeparator) {
    Lines l(decimalSeparator);
    l.Heading("Field elements");
    l.Add("Declination D", l.Angle(e.D, "E", "W"));
    l.Add("Inclination I", l.Angle(e.I, "down", "up"));
    l.Add("Horizontal intensity H", l.Intensity(e.H));
    l.Add("North component X", l.Intensity(e.X));
    l.Add("East component Y", l.Intensity(e.Y));
    l.Add("Vertical component Z", l.Intensity(e.Z));
    l.Add("Total intensity F", l.Intensity(e.F));
    l.Heading("Annual change");
    l.Add("dD/dt", l.AngleRate(e.DDot));
    l.Add("dI/dt", l.AngleRate(e.IDot));
    l.Add("dH/dt", l.IntensityRate(e.HDot));
    l.Add("dX/dt", l.IntensityRate(e.XDot));
    l.Add("dY/dt", l.IntensityRate(e.YDot));
    l.Add("dZ/dt", l.IntensityRate(e.ZDot));
    l.Add("dF/dt", l.IntensityRate(e.FDot));
    l.Heading("Grid");
    l.Add("Grid variation GV",
          e.GV ? l.Angle(*e.GV, "E", "W") : "not defined between 55\u00b0 S and 55\u00b0 N");
    l.Add("Grid zone", e.GridZone);
    l.Add("Convergence \u03b3", l.Angle(e.Convergence, "E", "W"));
    l.Add("Grid declination", l.Angle(e.GridDeclination, "E", "W"));
    const bool warned = !e.Warnings.empty();
    l.Add("Warnings", warned ? WarningsText(e, "; ") : "none", warned);
    return l.Take();
}

std::string LinesText(const std::vector<ElementLine>& lines) {
    std::size_t width = 0;
    for (const ElementLine& line : lines)
        if (!line.Value.empty())
            width = std::max(width, Width(line.Caption));
    std::string text;
    for (const ElementLine& line : lines) {
        if (line.Value.empty()) {
            text += line.Caption + "\n";
            continue;
        }
        text += "  " + line.Caption + std::string(width - Width(line.Caption) + 2, ' ') +
                line.Value + "\n";
    }
    return text;
}

} // namespace norvane
