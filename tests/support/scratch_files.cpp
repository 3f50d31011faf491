// scratch_files.cpp - fresh directories and files of the tests' own, removed when the program ends.
#include "scratch_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace norvane::test {

namespace {

// The tests' temporary directory, removed when the test program ends.
struct TemporaryDirectory {
    std::string path;
    TemporaryDirectory() {
        char name[] = "/tmp/zelkor-test-XXXXXX";
        if (mkdtemp(name) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path = name;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::string& TemporaryRoot() {
    static TemporaryDirectory root;
    return root.path;
}

} // namespace

std::string FreshDirectory() {
    static int counter = 0;
    const std::string dir = TemporaryRoot() + "/" + std::to_string(++counter) + "/";
    std::filesystem::create_directories(dir);
    return dir;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void MakeFifo(const std::string& path) {
    if (mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo failed: " + path);
}

} // namespace norvane::test
