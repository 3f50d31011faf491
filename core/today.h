// today.h - today's date of the system clock, as the fields and the files write it.
#pragma once

#include "date_text.h"

#include <string>

namespace norvane {

// Today's date in local time, written in order with separator by WriteDate: the date a command
// line or a call takes when it is given none.
std::string TodayText(DateOrder order, char separator);

// Today's date in UTC as ISO 8601 (2025-06-15): the date a file records it was written on.
std::string TodayIsoUtc();

} // namespace norvane
