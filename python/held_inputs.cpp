// held_inputs.cpp - NumPy's numbers and dates as the library takes them, by norvane-calc's rules.
#include "held_inputs.h"

#include "calendar.h"
#include "date_forms.h"
#include "date_text.h"
#include "model_ranges.h"
#include "number_text.h"
#include "real48.h"
#include "text_trim.h"

#include <bit>
#include <charconv>
#include <cmath>

namespace norvane::python {
namespace {

// Shortest decimal form of a finite double, without an exponent: the text norvane-calc reads
// back as the same number.
std::string ShortestText(double value) {
    char buffer[400];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// True when rounding value itself to the Real48's 40 significant bits may differ from rounding
// the long double that norvane-calc reads from value's shortest text: only when value lies
// exactly halfway between two Real48 values (a 40-bit value, a one and twelve zero bits), or is
// so small that it lies near the Real48's lowest magnitude. Everywhere else the decimal text
// lies within half a double's step of value, and no Real48 rounding boundary lies between them.
bool NeedsText(double value) noexcept {
    constexpr std::uint64_t kDroppedMask = (std::uint64_t{1} << 13) - 1; // 53 - 40 bits
    constexpr std::uint64_t kHalfway = std::uint64_t{1} << 12;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    return std::fabs(value) < 0x1p-100 || (bits & kDroppedMask) == kHalfway;
}

} // namespace

std::optional<Real48> HeldPosition(double degrees, Axis axis) noexcept {
    if (!std::isfinite(degrees))
        return std::nullopt;
    Real48 held{};
    if (NeedsText(degrees)) {
        std::optional<long double> read;
        try {
            read = ReadPosition(ShortestText(degrees), axis);
        } catch (...) {
            return std::nullopt;
        }
        if (!read || !TryStore(*read, held))
            return std::nullopt;
        return held;
    }
    const long double limit = axis == Axis::Latitude ? 90 : 180;
    if (!TryStore(degrees, held) || !(std::fabs(Widen(held)) <= limit))
        return std::nullopt;
    return held;
}

std::optional<Real48> HeldNumber(double value) noexcept {
    if (!std::isfinite(value))
        return std::nullopt;
    Real48 held{};
    if (NeedsText(value)) {
        std::optional<long double> read;
        try {
            read = ReadPointDecimal(ShortestText(value));
        } catch (...) {
            return std::nullopt;
        }
        if (!read || !(*read > kLowestElevation && *read <= kHighestElevation) ||
            !TryStore(*read, held))
            return std::nullopt;
        return held;
    }
    if (!(value > kLowestElevation && value <= kHighestElevation) || !TryStore(value, held))
        return std::nullopt;
    return held;
}

std::optional<double> CommandLineNumber(double value) noexcept {
    if (!std::isfinite(value))
        return std::nullopt;
    try {
        const auto read = ReadPointDecimal(ShortestText(value));
        if (!read)
            return std::nullopt;
        return static_cast<double>(*read);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::string> DecimalYearDate(double year, const RegionalSettings& settings) {
    if (!std::isfinite(year))
        return std::nullopt;
    std::string text = ShortestText(year);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return TextDate(text, settings);
}

std::optional<std::string> DayDate(std::int64_t daysSince1970, const RegionalSettings& settings) {
    static const std::int64_t kEpoch = DayNumber(1970, 1, 1);
    if (daysSince1970 < kFirstDay - kEpoch || daysSince1970 > kLastDay - kEpoch)
        return std::nullopt;
    const CivilDate d = DateOfDayNumber(static_cast<std::int32_t>(daysSince1970 + kEpoch));
    return WriteDate(d.Year, d.Month, d.Day, OrderOf(settings.ShortDateFormat),
                     settings.DateSeparator);
}

std::optional<std::string> TextDate(std::string_view text, const RegionalSettings& settings) {
    // An ISO date or decimal year before the year 100 does not read (see date_forms.h).
    const auto date = ToRegionalDate(TrimSpacesAndTabs(text), OrderOf(settings.ShortDateFormat),
                                     settings.DateSeparator);
    if (!date || date->empty() || date->size() > 10)
        return std::nullopt;
    return date;
}

} // namespace norvane::python
