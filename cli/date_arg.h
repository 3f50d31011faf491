// date_arg.h - the dates of the command line: today, the current year, and the ISO dates and
// decimal years rewritten in the regional order.
#pragma once

#include "date_forms.h"
#include "date_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace norvane::calc {

// The date order and the date writing are the shared ones.
using norvane::DateOrder;
using norvane::OrderOf;
using norvane::WriteDate;

// ISO dates and decimal years rewritten in the regional order (core/date_forms.h).
using norvane::ToRegionalDate;

// Today's date of the system clock (local time), written by WriteDate.
std::string TodayText(DateOrder order, char separator);

// The current year of the system clock (local time).
int CurrentYear();

} // namespace norvane::calc
