// main.cpp - the program block: the application title, the three windows in order, the message
// loop (RunProgram).
#include "program_block.h"

int main(int argc, char* argv[]) {
    return norvane::RunProgram(argc, argv);
}
