// date_text.cpp - reading a date text into a day number by the short date format's order.
#include "date_text.h"

#include <cstdio>
#include <cstring>

namespace norvane {

namespace {

bool IsLeapYear(int year) noexcept {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) noexcept {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Walks the text the way the date reader expects it: blanks are skipped in front of numbers and
// separators; a number is a run of digits that stops once its value has reached 1000.
class DateScanner {
  public:
    DateScanner(std::string_view text, char separator) : Text(text), Mark(separator) {}

    bool Number(int& value) noexcept {
        SkipBlanks();
        if (Pos >= Text.size() || !IsDigit(Text[Pos]))
            return false;
        value = 0;
        while (Pos < Text.size() && IsDigit(Text[Pos]) && value < 1000)
            value = value * 10 + (Text[Pos++] - '0');
        return true;
    }

    bool Separator() noexcept {
        SkipBlanks();
        if (Pos >= Text.size() || Text[Pos] != Mark)
            return false;
        ++Pos;
        return true;
    }

    bool AtEnd() noexcept {
        SkipBlanks();
        return Pos == Text.size();
    }

  private:
    static bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }
    void SkipBlanks() noexcept {
        while (Pos < Text.size() && Text[Pos] == ' ')
            ++Pos;
    }

    std::string_view Text;
    char Mark;
    std::size_t Pos = 0;
};

} // namespace

DateOrder OrderOf(std::string_view shortDateFormat) noexcept {
    for (const char c : shortDateFormat) {
        switch (c) {
        case 'd':
        case 'D':
            return DateOrder::DayMonthYear;
        case 'y':
        case 'Y':
            return DateOrder::YearMonthDay;
        case 'm':
        case 'M':
            return DateOrder::MonthDayYear;
        default:
            break;
        }
    }
    return DateOrder::MonthDayYear;
}

std::int32_t DayNumber(int year, int month, int day) noexcept {
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400; // y >= 0 here
    const int yearOfEra = y - era * 400;
    const int shiftedMonth = month > 2 ? month - 3 : month + 9;
    const int dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 305;
}

namespace {

// value zero-padded to width digits, as "%0*d" writes it.
void AppendPadded(std::string& out, int value, int width) {
    if (value < 0 || value >= (width == 2 ? 100 : 10000)) {
        char text[16];
        std::snprintf(text, sizeof text, "%0*d", width, value);
        out += text;
        return;
    }
    char digits[4];
    for (int i = width - 1; i >= 0; --i, value /= 10)
        digits[i] = static_cast<char>('0' + value % 10);
    out.append(digits, width);
}

} // namespace

std::string WriteDate(int year, int month, int day, DateOrder order, char separator) {
    // The three numbers in the order's sequence, each with its width.
    const int numbers[3][2] = {
        {order == DateOrder::YearMonthDay   ? year
         : order == DateOrder::DayMonthYear ? day
                                            : month,
         order == DateOrder::YearMonthDay ? 4 : 2},
        {order == DateOrder::MonthDayYear ? day : month, 2},
        {order == DateOrder::YearMonthDay ? day : year, order == DateOrder::YearMonthDay ? 2 : 4}};
    std::string text;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            text += separator;
        AppendPadded(text, numbers[i][0], numbers[i][1]);
    }
    return text;
}

bool IsYearFirst(std::string_view shortDateFormat) noexcept {
    return OrderOf(shortDateFormat) == DateOrder::YearMonthDay;
}

std::string_view FirstOfJanuaryText(std::string_view yearText, std::string_view shortDateFormat,
                                    char separator, FirstOfJanuaryBuffer& buffer) noexcept {
    std::size_t length = 0;
    const auto append = [&](std::string_view part) {
        std::memcpy(buffer.Chars + length, part.data(), part.size());
        length += part.size();
    };
    const std::string_view year = yearText.substr(0, 4);
    const std::string_view sep(&separator, 1);
    if (IsYearFirst(shortDateFormat)) {
        append(year), append(sep), append("01"), append(sep), append("01");
    } else {
        append("01"), append(sep), append("01"), append(sep), append(year);
    }
    return {buffer.Chars, length};
}

std::optional<std::int32_t> ReadDate(std::string_view text, std::string_view shortDateFormat,
                                     char separator, int currentYear) noexcept {
    DateScanner scan(text, separator);
    int n1 = 0, n2 = 0, n3 = 0;
    if (!scan.Number(n1) || !scan.Separator() || !scan.Number(n2))
        return std::nullopt;
    const bool threeNumbers = scan.Separator();
    if (threeNumbers && !scan.Number(n3))
        return std::nullopt;
    if (!scan.AtEnd())
        return std::nullopt;

    const DateOrder order = OrderOf(shortDateFormat);
    int year = 0, month = 0, day = 0;
    if (!threeNumbers) {
        year = currentYear;
        month = order == DateOrder::DayMonthYear ? n2 : n1;
        day = order == DateOrder::DayMonthYear ? n1 : n2;
    } else {
        switch (order) {
        case DateOrder::MonthDayYear:
            month = n1, day = n2, year = n3;
            break;
        case DateOrder::DayMonthYear:
            day = n1, month = n2, year = n3;
            break;
        case DateOrder::YearMonthDay:
            year = n1, month = n2, day = n3;
            break;
        }
        if (year < 100)
            year += 1900;
    }
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return std::nullopt;
    return DayNumber(year, month, day);
}

} // namespace norvane
