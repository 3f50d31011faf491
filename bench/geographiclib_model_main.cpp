// geographiclib_model_main.cpp - an official coefficient file (.COF, .shc) written in
// GeographicLib's magnetic model format, for MagneticField in bench/full_degree_targets.py.
#include "geographiclib_model.h"
#include "model_open.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE DIRECTORY NAME\n", argv[0]);
        return 2;
    }
    try {
        const auto model = norvane::fullmodel::OpenFieldModel(argv[1]);
        norvane::fullmodel::testing::WriteGeographicLibModel(*model, argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
