// manual_main.cpp - norvane-calc-manual: writes the manual page's option list from the option
// table into the page's source (tools only; not installed).
#include "option_help.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: norvane-calc-manual packaging/man/norvane-calc.1.in\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream page;
    page << in.rdbuf();
    if (!in) {
        std::cerr << "norvane-calc-manual: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string updated = norvane::calc::WithManualOptions(page.str());
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << updated;
    out.close();
    if (!out) {
        std::cerr << "norvane-calc-manual: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
