// option_readers.h - the typed readers the option table is made of: flags, texts, decimal and
// whole numbers in a range, each storing into one member of the request.
#pragma once

#include "number_text.h"
#include "option_table.h"

#include <string>

namespace norvane::calc {

// The range a number must lie in, with the words that name it in the message ("from 1 to 1024").
struct NumberRange {
    long double Min;
    long double Max;
    std::string_view Text;
    bool ExcludesMin = false; // the number must lie above Min

    bool Holds(long double v) const noexcept {
        return (ExcludesMin ? v > Min : v >= Min) && v <= Max;
    }
};

// An option without a value: sets the member.
inline OptionReader Flag(bool Request::*member) {
    return [member](std::string_view, std::string_view, Request& r, std::string&) {
        r.*member = true;
        return true;
    };
}

// The value as it stands.
inline OptionReader Text(std::string Request::*member) {
    return [member](std::string_view, std::string_view value, Request& r, std::string&) {
        r.*member = std::string(value);
        return true;
    };
}

// A decimal number written with '.' (ReadPointDecimal); "NAME 'VALUE' is not a number of UNIT"
// when it does not read.
template <typename T> OptionReader Decimal(T Request::*member, std::string_view unit) {
    return [member, unit](std::string_view name, std::string_view value, Request& r,
                          std::string& error) {
        const auto v = ReadPointDecimal(value);
        if (!v) {
            error = std::string(name) + " '" + std::string(value) + "' is not a number of " +
                    std::string(unit);
            return false;
        }
        r.*member = static_cast<T>(*v);
        return true;
    };
}

// A decimal number within range: as Decimal above when it does not read, and "NAME must be a
// number of UNIT RANGE, not 'VALUE'" when it lies outside the range.
template <typename T>
OptionReader Decimal(T Request::*member, std::string_view unit, NumberRange range) {
    return [member, unit, range](std::string_view name, std::string_view value, Request& r,
                                 std::string& error) {
        const auto v = ReadPointDecimal(value);
        if (!v) {
            error = std::string(name) + " '" + std::string(value) + "' is not a number of " +
                    std::string(unit);
            return false;
        }
        if (!range.Holds(*v)) {
            error = std::string(name) + " must be a number of " + std::string(unit) + " " +
                    std::string(range.Text) + ", not '" + std::string(value) + "'";
            return false;
        }
        r.*member = static_cast<T>(*v);
        return true;
    };
}

// A whole number (ReadPlainWhole) within range; "NAME must be a number of UNIT RANGE, not
// 'VALUE'" otherwise.
inline OptionReader Whole(int Request::*member, std::string_view unit, NumberRange range) {
    return [member, unit, range](std::string_view name, std::string_view value, Request& r,
                                 std::string& error) {
        const auto v = ReadPlainWhole(value);
        if (!v || !range.Holds(*v)) {
            error = std::string(name) + " must be a number of " + std::string(unit) + " " +
                    std::string(range.Text) + ", not '" + std::string(value) + "'";
            return false;
        }
        r.*member = *v;
        return true;
    };
}

} // namespace norvane::calc
