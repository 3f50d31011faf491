// model_fixture.h - small model coefficient files written by the tests, zero but where they say.
#pragma once

#include <initializer_list>
#include <string>

namespace norvane::test {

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

// Writes the text as a model file named name (such as "TEST2000.MD") in a fresh directory and
// returns its path.
std::string ModelFixture(const std::string& text, const std::string& name = "TEST2000.MD");

} // namespace norvane::test
