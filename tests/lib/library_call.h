// library_call.h - one call of the library's internals on the process's state, for its tests.
#pragma once

#include "zelkor.h"

#include <string>

namespace norvane::test {

// The record of one call (RunModelCall on the state ZELKORC keeps), with the record filled with
// fill bytes before the call, so that a byte the call leaves unwritten shows.
TFieldResult Call(const std::string& path, const std::string& date, double latitude,
                  double longitude, double elevation, unsigned char fill = 0);

} // namespace norvane::test
