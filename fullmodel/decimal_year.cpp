// decimal_year.cpp - calendar dates as the exact decimal years the coefficient files count in.
#include "decimal_year.h"

namespace norvane::fullmodel {
namespace {

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

} // namespace

bool IsCalendarDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

double DecimalYear(int year, int month, int day) {
    int dayOfYear = day - 1;
    for (int m = 1; m < month; ++m)
        dayOfYear += DaysInMonth(year, m);
    return year + static_cast<double>(dayOfYear) / (IsLeap(year) ? 366.0 : 365.0);
}

} // namespace norvane::fullmodel
