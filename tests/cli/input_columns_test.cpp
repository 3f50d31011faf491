// input_columns_test.cpp - the batch input's header: its names in any order, the lines read by
// it, the other columns kept, and the four columns without a header as ever.
#include "input_columns.h"
#include "run_command.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace norvane::calc;
using norvane::test::RunCommand;

const std::string kCalc = NORVANE_CALC;

TEST(ReadInputHeader, FindsTheColumnsByTheirNamesInAnyOrder) {
    struct Case {
        const char* Line;
        std::size_t Date, Latitude, Longitude;
        std::optional<std::size_t> Elevation;
        std::vector<std::string> Others;
    };
    const Case cases[] = {
        {"date,lat,lon,elev", 0, 1, 2, 3, {}},
        {"Name,LON,Lat,Time,Alt", 3, 2, 1, 4, {"Name"}},
        {" latitude\t, longitude ,height,date, speed ,", 3, 0, 1, 2, {"speed", ""}},
        {"time,lat,lon\r", 0, 1, 2, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        InputColumns columns;
        std::string error;
        ASSERT_EQ(ReadInputHeader(c.Line, columns, error), HeaderReading::Header) << c.Line;
        EXPECT_EQ(columns.Date, c.Date) << c.Line;
        EXPECT_EQ(columns.Latitude, c.Latitude) << c.Line;
        EXPECT_EQ(columns.Longitude, c.Longitude) << c.Line;
        EXPECT_EQ(columns.Elevation, c.Elevation) << c.Line;
        EXPECT_EQ(columns.OtherNames, c.Others) << c.Line;
    }
    InputColumns plain;
    std::string error;
    ReadInputHeader("DATE,LAT,LON,ELEV", plain, error);
    EXPECT_TRUE(plain.Plain());
}

TEST(ReadInputHeader, TellsADataLineFromAHeaderAndRefusesAnIncompleteOne) {
    InputColumns columns;
    std::string error;
    for (const char* data : {"2025-06-15,45.5,-73.6,0", "2025.5,45:30N,73:36W,0", "", "a,b,c"})
        EXPECT_EQ(ReadInputHeader(data, columns, error), HeaderReading::NoHeader) << data;
    struct Refusal {
        const char* Line;
        const char* Says;
    };
    const Refusal refusals[] = {
        {"lat,lon,elev", "names no date column"},
        {"Latitude,Longitude,Timestamp", "names no date column"},
        {"date,lon", "names no latitude column"},
        {"date,lat,long", "names no longitude column"},
        {"date,lat,lon,alt,elev", "names the elevation twice"},
        {"time,date,lat,lon", "names the date twice"},
    };
    for (const Refusal& r : refusals) {
        ASSERT_EQ(ReadInputHeader(r.Line, columns, error), HeaderReading::Refused) << r.Line;
        EXPECT_NE(error.find(r.Says), std::string::npos) << error;
        // The valid names, every time.
        EXPECT_NE(error.find("lat (latitude), lon (longitude), elev (alt, height) and date (time)"),
                  std::string::npos)
            << error;
    }
}

TEST(CanonicalLine, PutsTheValuesInTheBatchsOrder) {
    InputColumns columns;
    std::string error;
    ASSERT_EQ(ReadInputHeader("id,lon,lat,date,note", columns, error), HeaderReading::Header);
    std::string canonical;
    std::vector<std::string_view> others;
    ASSERT_TRUE(CanonicalLine("7,-73.6,45.5,2025-06-15,a b", columns, canonical, others));
    EXPECT_EQ(canonical, "2025-06-15,45.5,-73.6,0");
    EXPECT_EQ(others, (std::vector<std::string_view>{"7", "a b"}));
    // Too few or too many columns do not read; the others that are there are still kept.
    EXPECT_FALSE(CanonicalLine("8,-73.6,45.5", columns, canonical, others));
    EXPECT_EQ(others, (std::vector<std::string_view>{"8", ""}));
    EXPECT_FALSE(CanonicalLine("9,1,2,2025-01-01,x,y", columns, canonical, others));
}

std::string Scratch(const std::string& name, const std::string& text) {
    const std::string path =
        ::testing::TempDir() + "norvane-columns-" + std::to_string(::getpid()) + "-" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string Batch(const std::string& input, const std::string& args, int expectedExit = -1) {
    const std::string path = Scratch("in.csv", input);
    const auto r = RunCommand(kCalc + " --batch " + args + " < " + path);
    if (expectedExit >= 0) {
        EXPECT_EQ(r.Exit, expectedExit) << args;
    }
    std::remove(path.c_str());
    return r.Out;
}

TEST(BatchColumns, AHeadersLinesGiveTheFourColumnLinesAnswers) {
    const std::string four = "2025-06-15,45.5,-73.6,0.5\n2025-06-15,-33.9,18.4,0\n";
    const std::string named = "Lon,id,ALT,Lat,time\n-73.6,a,0.5,45.5,2025-06-15\n"
                              "18.4,b,0,-33.9,2025-06-15\n";
    for (const std::string args : {"", "--elements --jobs 3", "--json", "--bearing 45",
                                   "--coefficients WMM2025.COF --elements"}) {
        EXPECT_EQ(Batch(named, args, 0), Batch(four, args, 0)) << args;
    }
    // Without an elevation column the height is 0.
    EXPECT_EQ(Batch("lat,lon,date\n-33.9,18.4,2025-06-15\n", ""),
              Batch("2025-06-15,-33.9,18.4,0\n", ""));
}

TEST(BatchColumns, KeepColumnsCopiesTheOthersFirst) {
    const std::string input = "id,lat,lon,date,note\r\n1,45.5,-73.6,2025-06-15,start\r\n"
                              "2,45.5,-73.6\r\n3,45.5,-73.6,2025-02-30,x\r\n"
                              "id,lat,lon,date,note\r\n";
    for (const std::string model : {"", " --coefficients WMM2025.COF"}) {
        std::istringstream out(Batch(input, "--keep-columns --jobs 2" + model, 1));
        std::string line;
        std::vector<std::string> lines;
        while (std::getline(out, line))
            lines.push_back(line);
        ASSERT_EQ(lines.size(), 4u) << model; // the header again is answered with nothing
        EXPECT_EQ(lines[0], "id,note,status,Variation,B_r,BTheta,B_Phi,Bx,By,Bz");
        EXPECT_EQ(lines[1].substr(0, 10), "1,start,0,");
        EXPECT_EQ(lines[2], "2,,input,,,,,,,");
        EXPECT_EQ(lines[3].substr(0, 4), "3,x,") << lines[3];
    }
    std::istringstream json(Batch(input, "--keep-columns --json", 1));
    std::string first;
    std::getline(json, first);
    const auto j = nlohmann::json::parse(first);
    EXPECT_EQ(j["status"], "0");
    EXPECT_EQ(j["input"], (nlohmann::json{{"id", "1"}, {"note", "start"}}));
}

TEST(BatchColumns, ARefusedHeaderEndsTheRunWithTheValidNames) {
    const std::string path = Scratch("bad.csv", "when,lat,lon\n2025-06-15,1,2\n");
    const auto r = RunCommand(kCalc + " --batch < " + path + " 2>&1");
    EXPECT_EQ(r.Exit, 2);
    EXPECT_NE(r.Out.find("names no date column; its columns are lat (latitude)"), std::string::npos)
        << r.Out;
    std::remove(path.c_str());
}

} // namespace
