// scratch_files.h - fresh directories and files of the tests' own, removed when the program ends.
#pragma once

#include <string>

namespace norvane::test {

// A fresh directory of its own for each call, under the tests' temporary directory; ends in '/'.
std::string FreshDirectory();

// Writes text into the file at path, replacing it.
void WriteFile(const std::string& path, const std::string& text);

// A FIFO at path, which no process opens for writing.
void MakeFifo(const std::string& path);

} // namespace norvane::test
