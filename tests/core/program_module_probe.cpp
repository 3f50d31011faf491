// program_module_probe.cpp - a module with one entry, for the tests of opening the program's
// modules.
extern "C" __attribute__((visibility("default"))) int NorvaneProbeAnswer() {
    return 42;
}
