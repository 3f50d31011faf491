// test_paths.h - where the tests find the model files and their data tables.
#pragma once

#include <string>

namespace norvane::test {

// The directory the build copies the model files into, with a trailing '/'.
std::string ModelDirectory();

// The directory holding the tests' data tables (tests/models), with a trailing '/'.
std::string DataDirectory();

} // namespace norvane::test
