// batch_test.cpp - norvane-calc's batch run: one answer per line, in order, whatever the lines.
#include "batch.h"
#include "call_args.h"
#include "date_arg.h"
#include "format_float.h"
#include "model_call.h"
#include "real48.h"
#include "regional.h"
#include "result_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace norvane;
using namespace norvane::calc;

namespace {

// Batch lines against the shipped IGRF 2025 model, with the library's own date order.
class BatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const norvane::RegionalSettings s = norvane::ReadRegionalSettings();
        settings_ = {std::string(NORVANE_MODELS_DIR) + "/IGRF2025.MD", OrderOf(s.ShortDateFormat),
                     s.DateSeparator};
    }
    std::string Run(const std::string& input, long long& failures) {
        std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "r");
        char* text = nullptr;
        std::size_t size = 0;
        std::FILE* out = open_memstream(&text, &size);
        failures = RunBatch(in, out, settings_);
        std::fclose(in);
        std::fclose(out);
        std::string result(text, size);
        std::free(text);
        return result;
    }
    BatchSettings settings_{};
};

std::vector<std::string> Statuses(const std::string& output) {
    std::vector<std::string> s;
    std::size_t start = output.find('\n') + 1; // after the header
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        const std::string line = output.substr(start, end - start);
        s.push_back(line.substr(0, line.find(',')));
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 7) << line;
        start = end + 1;
    }
    return s;
}

TEST_F(BatchTest, EachLineGetsItsStatusInInputOrderAndTheRunGoesOn) {
    long long failures = 0;
    const std::string out = Run("date,lat,lon,elev\n"
                                "2025-06-15,45.5,-73.6,0\n"
                                "2025-06-15,45:30N,73:36W,0\r\n"
                                "2025-02-30,1,1,0\n"
                                "2025-06-15,91,1,0\n"
                                "2025-06-15,1,1\n"
                                "2025-06-15,1,1,0,5\n"
                                "\n"
                                "2025-06-15,-45,170,100",
                                failures);
    EXPECT_EQ(out.substr(0, out.find('\n')), "status,Variation,B_r,BTheta,B_Phi,Bx,By,Bz");
    EXPECT_EQ(Statuses(out),
              (std::vector<std::string>{"0", "0", "3", "input", "input", "input", "input", "0"}));
    EXPECT_EQ(failures, 5);
    // Both position forms give the same line.
    const std::size_t first = out.find('\n') + 1;
    const std::size_t second = out.find('\n', first) + 1;
    EXPECT_EQ(out.substr(first, second - first),
              out.substr(second, out.find('\n', second) + 1 - second));
}

TEST_F(BatchTest, TheHeaderIsSkippedInAnyCaseOfItsLettersAndOnlyWithItsCommas) {
    long long failures = 0;
    // Form feeds differ from commas only in a bit that letter case also flips.
    const std::string out =
        Run(" DATE,Lat,LON,elev \n2025-06-15,1,1,0\ndate\flat\flon\felev\n", failures);
    EXPECT_EQ(Statuses(out), (std::vector<std::string>{"0", "input"}));
    EXPECT_EQ(failures, 1);
}

TEST_F(BatchTest, LinesEndInLfCrLfOrCrAlone) {
    const struct {
        const char* what;
        std::string input;
        std::vector<std::string> statuses;
    } cases[] = {
        {"LF",
         "2025-06-15,45.5,-73.6,0\n2025-02-30,1,1,0\n\n2025-06-15,1,1,0\n",
         {"0", "3", "input", "0"}},
        {"CR LF",
         "2025-06-15,45.5,-73.6,0\r\n2025-02-30,1,1,0\r\n\r\n2025-06-15,1,1,0\r\n",
         {"0", "3", "input", "0"}},
        {"CR",
         "2025-06-15,45.5,-73.6,0\r2025-02-30,1,1,0\r\r2025-06-15,1,1,0\r",
         {"0", "3", "input", "0"}},
        {"mixed, the last line without an end",
         "2025-06-15,45.5,-73.6,0\r2025-02-30,1,1,0\n\r\n2025-06-15,1,1,0",
         {"0", "3", "input", "0"}},
        {"CR, then CR LF: an empty line between",
         "2025-06-15,1,1,0\r\r\n2025-06-15,1,1,0\n",
         {"0", "input", "0"}},
        {"LF, then CR: an empty line between",
         "2025-06-15,1,1,0\n\r2025-06-15,1,1,0\n",
         {"0", "input", "0"}},
    };
    for (const auto& c : cases) {
        long long failures = 0;
        EXPECT_EQ(Statuses(Run(c.input, failures)), c.statuses) << c.what;
    }
}

TEST_F(BatchTest, AMissingModelFileFailsEveryLineWithStatusOne) {
    settings_.ModelPath = "/nonexistent/IGRF2025.MD";
    long long failures = 0;
    const std::string out = Run("2025-06-15,1,1,0\n2025-06-15,2,2,0\n", failures);
    EXPECT_EQ(Statuses(out), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(failures, 2);
}

TEST_F(BatchTest, AnOverlongLineIsAnsweredAndTheNextLineStillRead) {
    long long failures = 0;
    const std::string out =
        Run("2025-06-15,1,1," + std::string(10000, '0') + "\n2025-06-15,1,1,0\n", failures);
    EXPECT_EQ(Statuses(out), (std::vector<std::string>{"input", "0"}));
    EXPECT_EQ(failures, 1);
}

TEST_F(BatchTest, AZeroByteInALineMakesItUnreadable) {
    long long failures = 0;
    const std::string out =
        Run(std::string("2025-06-15\0x,1,1,0\n2025-06-15,1,1,0\n", 36), failures);
    EXPECT_EQ(Statuses(out), (std::vector<std::string>{"input", "0"}));
}

TEST_F(BatchTest, PreciseValuesRoundToTheDisplayedOnes) {
    long long failures = 0;
    const std::string shown = Run("2025-06-15,45.5,-73.6,0\n", failures);
    settings_.Precise = true;
    const std::string precise = Run("2025-06-15,45.5,-73.6,0\n", failures);
    ASSERT_EQ(failures, 0);
    const auto values = [](const std::string& out) {
        std::vector<double> v;
        std::string line = out.substr(out.find('\n') + 3);
        for (std::size_t start = 0; start < line.size();) {
            const std::size_t comma = line.find(',', start);
            v.push_back(std::stod(line.substr(start, comma - start)));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        return v;
    };
    const auto a = values(shown), b = values(precise);
    ASSERT_EQ(a.size(), 7u);
    ASSERT_EQ(b.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(a[i], b[i], 0.05 + 1e-9) << i;
}

// The line a computed point must get: one call on a state of its own, made for that line alone,
// and its seven values by the number patterns.
std::string LineOfOwnCall(const std::string& isoDate, const char* lat, const char* lon,
                          const char* elev, const BatchSettings& settings) {
    const auto read = [](const char* text) {
        long double v = 0;
        std::from_chars(text, text + std::char_traits<char>::length(text), v);
        return v;
    };
    const auto date = ToRegionalDate(isoDate, settings.Order, settings.DateSeparator);
    const auto args = FittedCallArgs(*date, read(lat), read(lon), read(elev), settings.ModelPath);
    auto state = std::make_unique<ModelCallState>();
    TFieldResult r{};
    RunModelCall(*state, r, args->Date, args->Latitude, args->Longitude, args->Elevation,
                 args->Model);
    if (r.Status != '0')
        return std::string(1, r.Status) + ",,,,,,,";
    std::string line = "0";
    for (const Real48 TFieldResult::*field :
         {&TFieldResult::Variation, &TFieldResult::BR, &TFieldResult::BTheta, &TFieldResult::BPhi,
          &TFieldResult::BX, &TFieldResult::BY, &TFieldResult::BZ})
        line += "," + FormatFloat(field == &TFieldResult::Variation ? kVariationPattern
                                                                    : kComponentPattern,
                                  Widen(r.*field), '.');
    return line;
}

// One run's lines against one call each on a state of their own: runs of one date, two dates in
// turn (a point's date and a year on, as the element columns ask), a new date on every line, and
// back to dates seen before, over positions of every sign and heights up to 1000 km.
TEST_F(BatchTest, EachLineIsTheRecordOfItsOwnCallOnAFreshState) {
    std::mt19937_64 random(22);
    std::vector<std::string> dates;
    for (int i = 0; i < 40; ++i)
        dates.push_back("2025-06-15");
    for (int i = 0; i < 40; ++i)
        dates.push_back(i % 2 == 0 ? "2026-03-01" : "2027-03-01");
    for (int i = 0; i < 80; ++i) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", 2025 + static_cast<int>(random() % 5),
                      1 + static_cast<int>(random() % 12), 1 + static_cast<int>(random() % 28));
        dates.push_back(date);
    }
    for (int i = 0; i < 40; ++i)
        dates.push_back(dates[random() % dates.size()]);
    std::string input;
    std::string expected = "status,Variation,B_r,BTheta,B_Phi,Bx,By,Bz\n";
    for (const std::string& date : dates) {
        char lat[32], lon[32], elev[32];
        std::snprintf(lat, sizeof lat, "%.6f",
                      std::uniform_real_distribution<double>(-89.999, 89.999)(random));
        std::snprintf(lon, sizeof lon, "%.5f",
                      std::uniform_real_distribution<double>(-180, 180)(random));
        std::snprintf(elev, sizeof elev, "%.3f",
                      std::uniform_real_distribution<double>(-1, 1000)(random));
        input += date + "," + lat + "," + lon + "," + elev + "\n";
        expected += LineOfOwnCall(date, lat, lon, elev, settings_) + "\n";
    }
    long long failures = 0;
    EXPECT_EQ(Run(input, failures), expected);
    EXPECT_EQ(failures, 0);
}

} // namespace
