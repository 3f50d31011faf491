// chart_mode_fixture.h - norvane-calc's chart modes run as a program in a scratch directory of
// their own, with US regional settings, their files read back with GDAL.
#pragma once

#include "run_command.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace charttest {

namespace fs = std::filesystem;

struct DatasetCloser {
    void operator()(GDALDataset* d) const { GDALClose(d); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

class ChartMode : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { GDALAllRegister(); }
    void SetUp() override {
        static int count = 0;
        Dir = fs::temp_directory_path() /
              ("norvane-chart-mode-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        fs::create_directories(Dir);
        std::ofstream(Dir / "intl.ini") << "[intl]\nsShortDate=M/d/yyyy\nsDate=/\nsDecimal=.\n";
    }
    void TearDown() override { fs::remove_all(Dir); }

    std::string File(const std::string& name) const { return (Dir / name).string(); }
    static std::string Model(const std::string& name) { return NORVANE_MODELS_DIR "/" + name; }

    // Runs norvane-calc with args; Out holds its standard output, Err its standard error.
    struct Result {
        int Exit;
        std::string Out;
        std::string Err;
    };
    Result Run(const std::string& args) const {
        const std::string err = (Dir / "stderr.txt").string();
        const norvane::test::RunResult r =
            norvane::test::RunCommand("NORVANE_INTL='" + (Dir / "intl.ini").string() + "' '" +
                                      NORVANE_CALC + "' " + args + " 2>'" + err + "' < /dev/null");
        std::ifstream in(err);
        std::stringstream text;
        text << in.rdbuf();
        return {r.Exit, r.Out, text.str()};
    }

    static Dataset Open(const std::string& path) {
        return Dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    fs::path Dir;
};

} // namespace charttest
