// test_paths.cpp - where the tests find the model files and their data tables.
#include "test_paths.h"

namespace norvane::test {

std::string ModelDirectory() {
    return NORVANE_TEST_MODEL_DIR "/";
}

std::string DataDirectory() {
    return NORVANE_TEST_DATA_DIR "/";
}

} // namespace norvane::test
