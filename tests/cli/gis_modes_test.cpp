// gis_modes_test.cpp - norvane-calc opens its GIS module only from its own directory and only
// for a mode that needs it: one point and a CSV grid run without it, and a missing or cut module
// gives one message and status 1.
#include "run_command.h"
#include "scratch_disk.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class GisModule : public testing::Test {
  protected:
    void SetUp() override {
        Dir = fs::temp_directory_path() / ("norvane-gis-module-" + std::to_string(::getpid()));
        fs::create_directories(Dir / "program");
        fs::create_directories(Dir / "elsewhere");
        const fs::path built = fs::path(NORVANE_CALC).parent_path();
        for (const char* file : {"norvane-calc", "libzelkor.so", "IGRF2025.MD"})
            fs::copy_file(built / file, Dir / "program" / file);
        // A module where the program must not look: the current directory and
        // LD_LIBRARY_PATH.
        fs::copy_file(built / "norvane-calc-gis.so", Dir / "elsewhere" / "norvane-calc-gis.so");
    }
    void TearDown() override { fs::remove_all(Dir); }

    norvane::test::RunResult Run(const std::string& args) const {
        return norvane::test::RunCommand(
            "cd '" + (Dir / "elsewhere").string() + "' && LD_LIBRARY_PATH='" +
            (Dir / "elsewhere").string() + "' '" + (Dir / "program" / "norvane-calc").string() +
            "' --tables --model IGRF --year 2025 --date 2025-06-15 " + args + " 2>&1");
    }

    fs::path Dir;
};

TEST_F(GisModule, OnePointRunsWithoutIt) {
    const auto r = Run("--lat 45.5 --lon -73.6");
    EXPECT_EQ(r.Exit, 0) << r.Out;
    EXPECT_NE(r.Out.find("Variation"), std::string::npos) << r.Out;
}

// A grid written as CSV needs no GDAL: it runs in the program, its extension in any case.
TEST_F(GisModule, ACsvGridRunsWithoutIt) {
    const auto r = Run("--grid --step 30 --region 150/-150/-60/-30 -o out.CSV");
    EXPECT_EQ(r.Exit, 0) << r.Out;
    EXPECT_EQ(r.Out, "");
    const std::string text = norvane::test::Contents(Dir / "elsewhere" / "out.CSV");
    EXPECT_EQ(text.rfind("latitude,longitude,D,I,H,X,Y,Z,F\n-30,150,", 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7) << text;
}

// Every other grid or line format goes to the module; without it: one line and status 1, and no
// file.
TEST_F(GisModule, AModeThatNeedsItSaysSoOnceWhenItIsMissing) {
    for (const std::string args :
         {"--grid --step 30 -o out.tif", "--isogonic --step 30 -o out.gpkg",
          "--zones --step 30 -o out.geojson"}) {
        const auto r = Run(args);
        EXPECT_EQ(r.Exit, 1) << args << ": " << r.Out;
        const std::string expected = "norvane-calc: this mode needs " +
                                     (Dir / "program" / "norvane-calc-gis.so").string() + ": ";
        EXPECT_EQ(r.Out.rfind(expected, 0), 0u) << args << ": " << r.Out;
        EXPECT_EQ(std::count(r.Out.begin(), r.Out.end(), '\n'), 1) << args << ": " << r.Out;
    }
    for (const char* file : {"out.tif", "out.gpkg", "out.geojson"})
        EXPECT_FALSE(fs::exists(Dir / "elsewhere" / file)) << file;
}

// A module cut short (a copy or an installation broken off) would end the program with SIGBUS
// once mapped: it is refused before, with the same one line and status 1.
TEST_F(GisModule, ACutModuleSaysSoOnceInsteadOfCrashing) {
    const std::string whole = norvane::test::Contents(Dir / "elsewhere" / "norvane-calc-gis.so");
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{5000}, whole.size() / 50, whole.size() - 1}) {
        std::ofstream(Dir / "program" / "norvane-calc-gis.so", std::ios::binary)
            << whole.substr(0, size);
        const auto r = Run("--grid --step 30 -o out.tif");
        EXPECT_EQ(r.Exit, 1) << size << ": " << r.Out;
        const std::string expected = "norvane-calc: this mode needs " +
                                     (Dir / "program" / "norvane-calc-gis.so").string() + ": ";
        EXPECT_EQ(r.Out.rfind(expected, 0), 0u) << size << ": " << r.Out;
        EXPECT_EQ(std::count(r.Out.begin(), r.Out.end(), '\n'), 1) << size << ": " << r.Out;
        EXPECT_FALSE(fs::exists(Dir / "elsewhere" / "out.tif")) << size;
    }
}

TEST_F(GisModule, BesideTheProgramItRunsTheMode) {
    fs::copy_file(Dir / "elsewhere" / "norvane-calc-gis.so",
                  Dir / "program" / "norvane-calc-gis.so");
    const auto r = Run("--grid --step 30 -o out.tif");
    EXPECT_EQ(r.Exit, 0) << r.Out;
    EXPECT_TRUE(fs::exists(Dir / "elsewhere" / "out.tif"));
}

} // namespace
