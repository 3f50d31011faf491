// manual_main.cpp - norvane-calc-manual: writes the manual page's synopsis and option list from
// the option table into the page's source, or prints a shell's completion script (tools and the
// build only; not installed).
#include "option_help.h"
#include "shell_completion.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

int RewritePage(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream page;
    page << in.rdbuf();
    if (!in) {
        std::cerr << "norvane-calc-manual: cannot read " << path << "\n";
        return 1;
    }
    const std::string updated = norvane::calc::WithManualOptions(page.str());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << updated;
    out.close();
    if (!out) {
        std::cerr << "norvane-calc-manual: cannot write " << path << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if ((argc == 3 || argc == 4) && std::string_view(argv[1]) == "--completion") {
        if (const auto shell = norvane::calc::ShellNamed(argv[2])) {
            const std::string script = norvane::calc::CompletionScript(*shell);
            if (argc == 3) {
                std::cout << script;
                return std::cout.flush() ? 0 : 1;
            }
            std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
            out << script;
            out.close();
            if (!out) {
                std::cerr << "norvane-calc-manual: cannot write " << argv[3] << "\n";
                return 1;
            }
            return 0;
        }
    } else if (argc == 2) {
        return RewritePage(argv[1]);
    }
    std::cerr << "usage: norvane-calc-manual packaging/man/norvane-calc.1.in\n"
                 "       norvane-calc-manual --completion bash|zsh|fish [FILE]\n";
    return 2;
}
