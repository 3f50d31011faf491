// settings_test.cpp - the call under other regional settings; each suite runs in a process of
// its own, started with the settings it names (the library reads them once, when loaded).
#include "call_arguments.h"
#include "library_call.h"
#include "model_fixture.h"
#include "record_hex.h"
#include "zelkorc.h"

#include <gtest/gtest.h>

#include <string>

namespace norvane {
namespace {

using test::Call;
using test::Hex;
using test::ModelFixture;
using test::ModelText;
using test::Table;
using test::Value;

const std::string kPoints = ModelText({{Table::G, 1, 0, -30000}, {Table::GDot, 1, 0, 36.5}});

std::string WithCommas(std::string text) {
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text;
}

// Day first, '.' between, decimal comma.
class CommaSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(LibrarySettings().DecimalSeparator, ',') << "run with NORVANE_INTL=comma.ini";
        ASSERT_EQ(LibrarySettings().DateSeparator, '.');
    }
};

TEST_F(CommaSettings, FilesWithPointsOrCommasGiveTheSameField) {
    const TFieldResult points = Call(ModelFixture(kPoints), "01.01.2000", 45, 0, 0);
    ASSERT_EQ(points.Status, '0');
    EXPECT_NEAR(Value(points.BR), -42357.187, 5e-4);
    EXPECT_NEAR(Value(points.BTheta), -21321.330, 5e-4);
    EXPECT_EQ(Hex(Call(ModelFixture(WithCommas(kPoints)), "01.01.2000", 45, 0, 0)), Hex(points));
}

TEST_F(CommaSettings, DatesAreReadDayFirst) {
    const std::string path = ModelFixture(kPoints);
    // 13 February 2000 is 43 days after the epoch; the month-first reading would fail.
    const TFieldResult feb = Call(path, "13.02.2000", 0, 0, 0);
    ASSERT_EQ(feb.Status, '0');
    const TFieldResult epoch = Call(path, "01.01.2000", 0, 0, 0);
    EXPECT_NEAR(Value(feb.BTheta) / Value(epoch.BTheta), (-30000 + 36.5 * 43 / 365.25) / -30000,
                1e-10);
    EXPECT_EQ(Call(path, "02/13/2000", 0, 0, 0).Status, '3');
    EXPECT_EQ(Call(path, "30.02.2000", 0, 0, 0).Status, '3');
}

// Year first, '-' between: the epoch text is built year first too.
class YearFirstSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(LibrarySettings().ShortDateFormat, "yyyy-MM-dd")
            << "run with NORVANE_INTL=year-first.ini";
    }
};

TEST_F(YearFirstSettings, DatesGiveTheirField) {
    const std::string path = ModelFixture(kPoints);
    const TFieldResult epoch = Call(path, "2000-01-01", 0, 0, 0);
    ASSERT_EQ(epoch.Status, '0');
    EXPECT_NEAR(Value(epoch.BTheta), -29901.897, 5e-4);
    const TFieldResult july = Call(path, "2000-07-01", 0, 0, 0);
    ASSERT_EQ(july.Status, '0');
    EXPECT_NEAR(Value(july.BTheta) / Value(epoch.BTheta), (-30000 + 36.5 * 182 / 365.25) / -30000,
                1e-10);
    EXPECT_EQ(Call(path, "01/01/2000", 0, 0, 0).Status, '3');
    EXPECT_EQ(Call(path, "2000-02-30", 0, 0, 0).Status, '3');
}

// A digit as decimal and date separator: both fall back to their defaults, so a file written with
// points gives its own values instead of every point read as a 0.
class BadSeparatorSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(LibrarySettings().ShortDateFormat, "M/d/yyyy")
            << "run with NORVANE_INTL=bad-separators.ini";
    }
};

TEST_F(BadSeparatorSettings, TheDefaultSeparatorsAreUsed) {
    EXPECT_EQ(LibrarySettings().DecimalSeparator, '.');
    EXPECT_EQ(LibrarySettings().DateSeparator, '/');
    const TFieldResult r = Call(ModelFixture(kPoints), "01/01/2000", 45, 0, 0);
    ASSERT_EQ(r.Status, '0');
    EXPECT_NEAR(Value(r.BR), -42357.187, 5e-4);
    EXPECT_NEAR(Value(r.BTheta), -21321.330, 5e-4);
}

} // namespace
} // namespace norvane
