// support.cpp - helpers of the library tests: Real48 values, model fixture files, one model call.
#include "support.h"

#include "real48.h"
#include "zelkorc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>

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

Real48 R48(double v) {
    return Store(v);
}

double Value(const Real48& r) {
    return static_cast<double>(Widen(r));
}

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

std::string ModelFixture(const std::string& text, const std::string& name) {
    const std::string path = FreshDirectory() + name;
    WriteFile(path, text);
    return path;
}

TFieldResult Call(const std::string& path, const std::string& date, double latitude,
                  double longitude, double elevation, unsigned char fill) {
    TDateArg dateArg{};
    TModelArg modelArg{};
    if (date.size() >= sizeof dateArg.Text || path.size() >= sizeof modelArg.Text)
        throw std::length_error("argument does not fit its buffer");
    std::memcpy(dateArg.Text, date.data(), date.size());
    std::memcpy(modelArg.Text, path.data(), path.size());
    TFieldResult result;
    std::memset(&result, fill, sizeof result);
    RunModelCall(result, dateArg, R48(latitude), R48(longitude), R48(elevation), modelArg);
    return result;
}

std::string Hex(const TFieldResult& record) {
    unsigned char bytes[sizeof record];
    std::memcpy(bytes, &record, sizeof record);
    std::string out;
    char two[3];
    for (unsigned char b : bytes) {
        std::snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out;
}

bool FinishesWithin(std::chrono::seconds limit, std::function<void()> work) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([done, work = std::move(work)] {
        work();
        done->set_value();
    }).detach();
    return finished.wait_for(limit) == std::future_status::ready;
}

void MakeFifo(const std::string& path) {
    if (mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo failed: " + path);
}

} // namespace norvane::test
