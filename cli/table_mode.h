// table_mode.h - the --table run: an embedded table of D, I and F for firmware, with its worst
// error against the model.
#pragma once

#include "request.h"

namespace norvane::calc {

int RunTable(const Request& request);

} // namespace norvane::calc
