// field_elements_test.cpp - the field elements: against the official WMM2020 test values, the
// rules where H is 0 and near the calendar's end, the grid angles, warnings and the dates.
#include "angle_text.h"
#include "calendar.h"
#include "date_arg.h"
#include "date_text.h"
#include "elements_call.h"
#include "number_text.h"
#include "real48.h"
#include "regional.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace norvane;

namespace {

// ---- The official test values ----

struct TableRow {
    double Year, Height, Latitude, Longitude;
    double X, Y, Z, H, F, I, D, GV, XDot, YDot, ZDot, HDot, FDot, IDot, DDot;
};

std::vector<TableRow> ReadTable() {
    std::ifstream in(NORVANE_TEST_DATA_DIR "/WMM2020testvalues.txt");
    std::vector<TableRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream s(line);
        TableRow r{};
        s >> r.Year >> r.Height >> r.Latitude >> r.Longitude >> r.X >> r.Y >> r.Z >> r.H >> r.F >>
            r.I >> r.D >> r.GV >> r.XDot >> r.YDot >> r.ZDot >> r.HDot >> r.FDot >> r.IDot >>
            r.DDot;
        if (s)
            rows.push_back(r);
    }
    return rows;
}

// The elements of WMM2020.MD at a point, the date given as a decimal year.
FieldElements ElementsAt(double year, double latitude, double longitude, double height) {
    const RegionalSettings settings = ReadRegionalSettings();
    std::ostringstream decimal;
    decimal.precision(1);
    decimal << std::fixed << year;
    const auto args = FittedCallArgs(
        *calc::ToRegionalDate(decimal.str(), calc::OrderOf(settings.ShortDateFormat),
                              settings.DateSeparator),
        latitude, longitude, height, std::string(NORVANE_MODELS_DIR) + "/WMM2020.MD");
    EXPECT_TRUE(args.has_value());
    const auto call = [](const CallArgs& a) {
        return ZELKORC(a.Date, a.Latitude, a.Longitude, a.Elevation, a.Model);
    };
    const ElementsOutcome o = CompleteElements(call(*args), *args, settings, 2026, call);
    EXPECT_EQ(o.Status, '0');
    return o.Elements.value_or(FieldElements{});
}

// Our heights lie above an ellipsoid up to 23 m off WGS84's, which moves the components by up to
// 0.6 nT: the intensities are held to 1 nT, the angles to 0.01 degrees, the rates to 0.1 nT and
// 0.01 degrees per year. The table's four pole rows list no annual change at all (every rate
// 0.0), which is not the model's: there the rates are checked against the limit along the
// meridian, 0.0001 degrees from the pole, where the table has no row.
TEST(FieldElementsTest, MatchTheOfficialWmm2020TestValues) {
    const std::vector<TableRow> rows = ReadTable();
    ASSERT_EQ(rows.size(), 15u);
    for (const TableRow& t : rows) {
        SCOPED_TRACE(testing::Message() << t.Year << " h=" << t.Height << " lat=" << t.Latitude
                                        << " lon=" << t.Longitude);
        // Our longitudes run from -180 to 180.
        const double lon = t.Longitude > 180 ? t.Longitude - 360 : t.Longitude;
        const FieldElements e = ElementsAt(t.Year, t.Latitude, lon, t.Height);
        EXPECT_NEAR(e.X, t.X, 1.0);
        EXPECT_NEAR(e.Y, t.Y, 1.0);
        EXPECT_NEAR(e.Z, t.Z, 1.0);
        EXPECT_NEAR(e.H, t.H, 1.0);
        EXPECT_NEAR(e.F, t.F, 1.0);
        EXPECT_NEAR(e.I, t.I, 0.01);
        EXPECT_NEAR(e.D, t.D, 0.01);
        if (t.GV == -999.0) {
            EXPECT_FALSE(e.GV.has_value());
        } else {
            ASSERT_TRUE(e.GV.has_value());
            EXPECT_NEAR(*e.GV, t.GV, 0.01);
        }
        const bool pole = std::fabs(t.Latitude) == 90.0;
        TableRow rates = t;
        if (pole) {
            const FieldElements near =
                ElementsAt(t.Year, t.Latitude > 0 ? 89.9999 : -89.9999, lon, t.Height);
            rates.XDot = near.XDot, rates.YDot = near.YDot, rates.ZDot = near.ZDot;
            rates.HDot = *near.HDot, rates.FDot = *near.FDot;
            rates.IDot = *near.IDot, rates.DDot = *near.DDot;
            EXPECT_GT(std::fabs(e.XDot) + std::fabs(e.YDot) + std::fabs(e.ZDot), 10.0);
        }
        EXPECT_NEAR(e.XDot, rates.XDot, 0.1);
        EXPECT_NEAR(e.YDot, rates.YDot, 0.1);
        EXPECT_NEAR(e.ZDot, rates.ZDot, 0.1);
        EXPECT_NEAR(e.HDot.value_or(1e9), rates.HDot, 0.1);
        EXPECT_NEAR(e.FDot.value_or(1e9), rates.FDot, 0.1);
        EXPECT_NEAR(e.IDot.value_or(1e9), rates.IDot, 0.01);
        EXPECT_NEAR(e.DDot.value_or(1e9), rates.DDot, 0.01);
    }
}

// ---- Elements from made records ----

Real48 R(double v) {
    return Store(v);
}

TFieldResult Record(double x, double y, double z, double d) {
    TFieldResult r{};
    r.Status = '0';
    r.Variation = R(d);
    r.BX = R(x);
    r.BY = R(y);
    r.BPhi = r.BY;
    r.BZ = R(z);
    return r;
}

TEST(FieldElementsTest, WhereHIsZeroTheHorizontalRatesAreUndefinedAndTheCompassUnreliable) {
    const FieldElements e = ComputeElements(
        {Record(0, 0, 50000, 0), Record(10, -20, 50030, 0), 1.0, 86.5, 150.0, false});
    EXPECT_EQ(e.H, 0.0);
    EXPECT_EQ(e.I, 90.0);
    EXPECT_EQ(e.F, 50000.0);
    EXPECT_FALSE(e.DDot.has_value());
    EXPECT_FALSE(e.IDot.has_value());
    EXPECT_FALSE(e.HDot.has_value());
    EXPECT_DOUBLE_EQ(e.XDot, 10.0);
    EXPECT_DOUBLE_EQ(e.YDot, -20.0);
    ASSERT_TRUE(e.FDot.has_value());
    EXPECT_DOUBLE_EQ(*e.FDot, 30.0);
    EXPECT_EQ(e.Warnings, std::vector<std::string>{"compass unreliable"});
}

TEST(FieldElementsTest, RatesFollowFromTheComponentRates) {
    // X = 6000, Y = 8000 (H = 10000), Z = 24000 (F = 26000), one year apart.
    const FieldElements e = ComputeElements(
        {Record(6000, 8000, 24000, 53.13), Record(6003, 8008, 23974, 53.2), 1.0, 10, 20, false});
    EXPECT_DOUBLE_EQ(*e.HDot, (6000 * 3 + 8000 * 8) / 10000.0);
    EXPECT_DOUBLE_EQ(*e.FDot, (6000 * 3 + 8000 * 8 - 24000 * 26) / 26000.0);
    EXPECT_NEAR(*e.DDot, (6000 * 8 - 8000 * 3) / 1e8 * 180 / M_PI, 1e-12);
    EXPECT_NEAR(*e.IDot, (10000 * -26.0 - 24000 * *e.HDot) / 676e6 * 180 / M_PI, 1e-12);
    EXPECT_TRUE(e.Warnings.empty());
}

struct WarningCase {
    double H;
    bool Extrapolated;
    std::vector<std::string> Expected;
};

TEST(FieldElementsTest, WarningsByHorizontalIntensityAndDate) {
    const WarningCase cases[] = {
        {1999.9, false, {"compass unreliable"}},
        {2000.0, false, {"caution"}},
        {5999.9, true, {"caution", "extrapolated"}},
        {6000.0, false, {}},
        {6000.0, true, {"extrapolated"}},
    };
    for (const WarningCase& c : cases) {
        const TFieldResult r = Record(c.H, 0, 40000, 0);
        EXPECT_EQ(ComputeElements({r, r, 1.0, 0, 0, c.Extrapolated}).Warnings, c.Expected) << c.H;
    }
}

struct GvCase {
    double D, Latitude, Longitude;
    std::optional<double> Expected;
};

TEST(FieldElementsTest, GridVariationFromFiftyFiveDegreesOnWithinPlusMinus180) {
    const GvCase cases[] = {
        {10, 55, 30, -20},   {10, 54.999, 30, {}},     {10, -54.999, 30, {}},
        {10, -55, 30, 40},   {-176.34, 90, 180, 3.66}, {69.36, -80, 120, -170.64},
        {170, -60, 10, 180}, {-170, 60, 10, 180},      {0, 0, 0, {}},
    };
    for (const GvCase& c : cases) {
        const auto gv = GridVariation(c.D, c.Latitude, c.Longitude);
        ASSERT_EQ(gv.has_value(), c.Expected.has_value()) << c.Latitude;
        if (gv) {
            EXPECT_NEAR(*gv, *c.Expected, 1e-9) << c.D << " " << c.Latitude << " " << c.Longitude;
        }
    }
}

struct ZoneCase {
    double Latitude, Longitude;
    const char* Zone;
};

TEST(FieldElementsTest, GridZoneConvergenceAndGridDeclination) {
    const ZoneCase cases[] = {
        {45.5, -73.6, "UTM 18N"}, {-33.9, 18.4, "UTM 34S"}, {60, 4, "UTM 32N"},
        {78, 10, "UTM 33N"},      {84.5, 0, "UPS N"},       {-80.5, 0, "UPS S"},
        {0, 0, "UTM 31N"},        {-0.5, 179.9, "UTM 60S"},
    };
    for (const ZoneCase& c : cases) {
        const TFieldResult r = Record(10000, 1000, 40000, 5.71);
        const FieldElements e = ComputeElements({r, r, 1.0, c.Latitude, c.Longitude, false});
        EXPECT_EQ(e.GridZone, c.Zone) << c.Latitude << " " << c.Longitude;
        EXPECT_NEAR(e.GridDeclination, e.D - e.Convergence, 1e-12);
    }
    // On a central meridian grid north is true north; east of it, grid north lies east.
    const TFieldResult r = Record(10000, 1000, 40000, 5.71);
    EXPECT_NEAR(ComputeElements({r, r, 1.0, 45, -75, false}).Convergence, 0.0, 1e-9);
    EXPECT_GT(ComputeElements({r, r, 1.0, 45, -73, false}).Convergence, 1.0);
    EXPECT_LT(ComputeElements({r, r, 1.0, -45, -73, false}).Convergence, -1.0);
    // On the polar grids grid north is the meridian 180 (north) or 0 (south): there the grid
    // declination is the grid variation.
    for (const double lat : {88.0, -88.0}) {
        const FieldElements e = ComputeElements({r, r, 1.0, lat, 123.0, false});
        EXPECT_NEAR(e.GridDeclination, *e.GV, 1e-9) << lat;
    }
}

// ---- The second call's date ----

// The arguments of a call at latitude 45, longitude 0 on the date with the model path.
CallArgs Args(const char* date, const char* modelPath) {
    return *FittedCallArgs(date, 45, 0, 0, modelPath);
}

// A linear field, X = 20000 + 12 nT per year from 1 January 2000, under the library's settings.
TEST(ElementsCallTest, TheSecondCallIsAYearOnOrBackNearTheCalendarsEnd) {
    RegionalSettings settings;
    settings.ShortDateFormat = "dd.MM.yyyy";
    settings.DateSeparator = '.';
    const int base = DayNumber(2000, 1, 1);
    std::vector<std::string> asked;
    const ModelCall call = [&](const CallArgs& args) {
        const std::string text = TextOf(args.Date);
        asked.push_back(text);
        const auto day = ReadDate(text, settings.ShortDateFormat, '.', 2026);
        return Record(20000 + 12 * (*day - base) / 365.25, 100, 40000, 0.3);
    };
    const struct {
        const char* Date;
        const char* Second;
    } cases[] = {
        {"15.06.2025", "15.06.2026"}, {"29.02.2024", "28.02.2025"}, {"31.12.9998", "31.12.9999"},
        {"01.01.9999", "01.01.9998"}, {"31.12.9999", "31.12.9998"},
    };
    for (const auto& c : cases) {
        asked.clear();
        const auto day = ReadDate(c.Date, settings.ShortDateFormat, '.', 2026);
        const TFieldResult first = Record(20000 + 12 * (*day - base) / 365.25, 100, 40000, 0.3);
        const ElementsOutcome o =
            CompleteElements(first, Args(c.Date, "/models/WMM2025.MD"), settings, 2026, call);
        ASSERT_EQ(o.Status, '0') << c.Date;
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], c.Second);
        EXPECT_NEAR(o.Elements->XDot, 12.0, 1e-6) << c.Date;
    }
}

TEST(ElementsCallTest, AFailedCallGivesItsStatus) {
    RegionalSettings settings;
    settings.ShortDateFormat = "M/d/yyyy";
    const ModelCall missing = [](const CallArgs&) {
        TFieldResult r{};
        r.Status = '1';
        return r;
    };
    const TFieldResult ok = Record(20000, 0, 40000, 0);
    EXPECT_EQ(
        CompleteElements(ok, Args("06/15/2025", "WMM2025.MD"), settings, 2026, missing).Status,
        '1');
    TFieldResult bad = ok;
    bad.Status = '3';
    const ElementsOutcome o =
        CompleteElements(bad, Args("06/15/2025", "WMM2025.MD"), settings, 2026, missing);
    EXPECT_EQ(o.Status, '3');
    EXPECT_FALSE(o.Elements.has_value());
}

TEST(ElementsCallTest, ExtrapolatedOutsideTheFileNamesFiveYears) {
    RegionalSettings settings;
    settings.ShortDateFormat = "M/d/yyyy";
    const struct {
        const char* Date;
        const char* Path;
        bool Extrapolated;
    } cases[] = {
        {"12/31/2019", "/m/WMM2020.MD", true},  {"01/01/2020", "/m/WMM2020.MD", false},
        {"12/31/2024", "/m/WMM2020.MD", false}, {"01/01/2025", "/m/WMM2020.MD", true},
        {"06/15/1997", "IGRF1995.MD", false},   {"06/15/2001", "/a/b/IGRF1995.MD", true},
        {"06/15/2001", "/m/NO-YEAR.MD", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsExtrapolated(c.Date, c.Path, settings, 2026), c.Extrapolated)
            << c.Date << " " << c.Path;
    }
}

TEST(ElementsCallTest, ExtrapolatedAlsoWithTheYearFirst) {
    RegionalSettings settings;
    settings.ShortDateFormat = "yyyy-MM-dd";
    settings.DateSeparator = '-';
    const struct {
        const char* Date;
        bool Extrapolated;
    } cases[] = {
        {"2019-12-31", true},
        {"2020-01-01", false},
        {"2024-12-31", false},
        {"2025-01-01", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsExtrapolated(c.Date, "/m/WMM2020.MD", settings, 2026), c.Extrapolated)
            << c.Date;
}

// ---- Calendar ----

TEST(CalendarTest, DayNumbersGoBackToTheirDatesOverTheWholeRange) {
    EXPECT_EQ(DayNumber(9999, 12, 31), kLastDay);
    EXPECT_EQ(DayNumber(1, 1, 1), kFirstDay);
    std::int32_t day = kFirstDay;
    for (int y = 1; y <= 9999; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d) {
                if (d > 28 && DateOfDayNumber(day).Month != m)
                    break;
                const CivilDate c = DateOfDayNumber(day);
                ASSERT_EQ(c.Year * 10000 + c.Month * 100 + c.Day, y * 10000 + m * 100 + d) << day;
                ++day;
            }
    EXPECT_EQ(day, kLastDay + 1);
}

struct DecimalCase {
    const char* Text;
    std::optional<int> Date; // yyyymmdd
};

TEST(CalendarTest, DecimalYearsGiveTheDayThatHoldsTheInstant) {
    const DecimalCase cases[] = {
        {"2022.5", 20220702},
        {"2020.0", 20200101},
        {" 2024.5 ", 20240702}, // 183 of 366 days
        {"2023.9999", 20231231},
        {"2022.00273972602739726027", 20220101}, // just short of 1/365
        {"2022.00273972602739726028", 20220102}, // just past it
        {"9999.999", 99991231},
        {"0001.0", 10101},
        {"2022.", {}},
        {"2022", {}},
        {"22.5", {}},
        {"2022.5x", {}},
        {"0000.5", {}},
        {"2022,5", {}},
    };
    for (const DecimalCase& c : cases) {
        const auto d = ReadDecimalYear(c.Text);
        ASSERT_EQ(d.has_value(), c.Date.has_value()) << c.Text;
        if (d) {
            EXPECT_EQ(d->Year * 10000 + d->Month * 100 + d->Day, *c.Date) << c.Text;
        }
    }
    // In the regional order, as the library reads it.
    EXPECT_EQ(calc::ToRegionalDate("2022.5", calc::DateOrder::DayMonthYear, '.'), "02.07.2022");
}

TEST(AngleTextTest, DegreesAndMinutesRoundToTheMinute) {
    const struct {
        double Degrees;
        const char* Text;
    } cases[] = {{1.2833, "1\u00b017\u2032"},
                 {-13.68, "13\u00b041\u2032"},
                 {59.9999, "60\u00b000\u2032"},
                 {-0.004, "0\u00b000\u2032"},
                 {179.99, "179\u00b059\u2032"}};
    for (const auto& c : cases) {
        EXPECT_EQ(DegreesMinutes(c.Degrees), c.Text) << c.Degrees;
    }
    EXPECT_EQ(DegreesMinutes(1.2833, true), "1 deg 17'");
}

} // namespace
