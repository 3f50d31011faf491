// program_options.cpp - the options zelkori answers itself before any window: --version, --help.
#include "program_options.h"

#include <cstring>

namespace norvane {

namespace {

constexpr const char* kUsage =
    "usage: zelkori [--version | --help] [Qt options]\n"
    "Norvane: the Earth's main magnetic field at a date, a position and an elevation, in windows.\n"
    "  --help, -h   print this text and exit\n"
    "  --version    print the program's version and exit\n"
    "Qt's own options (such as -platform NAME or -display DISPLAY) are passed to Qt.\n"
    "The manual: Help, Contents in the program, or man zelkori; the command line: norvane-calc.\n";

} // namespace

std::optional<int> AnswerInformationOptions(int argc, char* argv[], const char* version,
                                            std::FILE* out) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fprintf(out, "zelkori %s\n", version);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, out);
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace norvane
