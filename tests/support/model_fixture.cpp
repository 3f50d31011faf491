// model_fixture.cpp - small model coefficient files written by the tests, zero but where they say.
#include "model_fixture.h"

#include "scratch_files.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace norvane::test {

std::string ModelText(std::initializer_list<Coefficient> coefficients, const std::string& lineEnd) {
    double tables[4][13][13] = {};
    for (const Coefficient& c : coefficients)
        tables[static_cast<int>(c.table)][c.n][c.m] = c.value;
    std::string text;
    char field[32];
    for (auto& table : tables)
        for (auto& row : table) {
            for (double v : row) {
                std::snprintf(field, sizeof field, "%8.1f", v);
                if (std::strlen(field) != 8)
                    throw std::invalid_argument("value too wide");
                text += field;
            }
            text += lineEnd;
        }
    return text;
}

std::string ModelFixture(const std::string& text, const std::string& name) {
    const std::string path = FreshDirectory() + name;
    WriteFile(path, text);
    return path;
}

} // namespace norvane::test
