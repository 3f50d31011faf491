// date_arg.h - the dates of the command line: today, the current year, and the ISO dates and
// decimal years rewritten in the regional order.
#pragma once

#include "current_year.h"
#include "date_forms.h"
#include "date_text.h"
#include "today.h"

namespace norvane::calc {

// The date order and the date writing are the shared ones.
using norvane::DateOrder;
using norvane::OrderOf;
using norvane::WriteDate;

// ISO dates and decimal years rewritten in the regional order (core/date_forms.h).
using norvane::ToRegionalDate;

// Today's date and the current year of the system clock, in local time (core/).
using norvane::CurrentYear;
using norvane::TodayText;

} // namespace norvane::calc
