// support.h - helpers of the library tests: Real48 values, model fixture files, one model call.
#pragma once

#include "model_file.h"
#include "zelkor.h"

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>

namespace norvane::test {

// A Real48 from a double (rounded as the library rounds) and back.
Real48 R48(double v);
double Value(const Real48& r);

// One coefficient of a fixture model.
enum class Table { G, H, GDot, HDot };
struct Coefficient {
    Table table;
    int n, m;
    double value;
};

// The 52 lines of a model file holding the given coefficients (zero elsewhere), each value
// written with one decimal as "%8.1f" (so that the decimal mark of a line's first field stands
// at its 7th character), lines ended by lineEnd.
std::string ModelText(std::initializer_list<Coefficient> coefficients,
                      const std::string& lineEnd = "\r\n");

// A fresh directory of its own for each call, under the tests' temporary directory; ends in '/'.
std::string FreshDirectory();

// Writes text into the file at path, replacing it.
void WriteFile(const std::string& path, const std::string& text);

// Writes the text as a model file named name (such as "TEST2000.MD") in a fresh directory and
// returns its path.
std::string ModelFixture(const std::string& text, const std::string& name = "TEST2000.MD");

// The record of one call, with the record filled with fill bytes before the call.
TFieldResult Call(const std::string& path, const std::string& date, double latitude,
                  double longitude, double elevation, unsigned char fill = 0);

// The 43 bytes of a record as hexadecimal text, for readable comparisons.
std::string Hex(const TFieldResult& record);

// A guard against hangs, not a timing: runs work on a thread of its own and waits for it at most
// limit (generous, so that a slow machine never trips it). False when work has not finished by
// then; its thread is then left behind, blocked, and the test has failed.
bool FinishesWithin(std::chrono::seconds limit, std::function<void()> work);

// A FIFO at path, which no process opens for writing.
void MakeFifo(const std::string& path);

} // namespace norvane::test
