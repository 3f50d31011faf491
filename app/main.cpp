// main.cpp - the program block: --version and --help answered without a window, else the
// application title, the three windows in order, the message loop (RunProgram).
#include "program_block.h"
#include "program_options.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    if (const auto answered =
            norvane::AnswerInformationOptions(argc, argv, NORVANE_VERSION, stdout))
        return *answered;
    return norvane::RunProgram(argc, argv);
}
