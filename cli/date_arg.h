// date_arg.h - the date text handed to the library: ISO dates rewritten in the regional order.
#pragma once

#include "date_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace norvane::calc {

// The date order and the date writing are the shared ones.
using norvane::DateOrder;
using norvane::OrderOf;
using norvane::WriteDate;

// When text is an ISO date YYYY-MM-DD or a decimal year such as 2022.5 (the day that contains
// that instant; blanks around either allowed), returns it rewritten by WriteDate; any other text
// is returned as it stands, for the library to read by its own rules.
std::string ToRegionalDate(std::string_view text, DateOrder order, char separator);

// Today's date of the system clock (local time), written by WriteDate.
std::string TodayText(DateOrder order, char separator);

// The current year of the system clock (local time).
int CurrentYear();

} // namespace norvane::calc
