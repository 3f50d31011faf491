// bearing_converter_test.cpp - Field Details' bearing converter driven as a user drives it: a
// bearing typed in one frame, the other frames chosen, what does not read, and the sigma's reach.
#include "app_test_support.h"

#include "bearing_converter.h"
#include "platform/program_settings.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using apptest::TypeInto;
using norvane::TBearingConverter;

// A text of degrees as the converter shows it, with the regional decimal separator.
QString Shown(const char* degrees) {
    QString text = QString::fromLatin1(degrees) + QStringLiteral("\u00b0");
    text.replace(QLatin1Char('.'), QLatin1Char(norvane::ProgramSettings().DecimalSeparator));
    return text;
}

class BearingConverterTest : public testing::Test {
  protected:
    void SetUp() override {
        norvane::LoadProgramSettings();
        converter.show();
        // 10 degrees east, grid north 2 degrees east of true, sigma of D 0.4 degrees, 20000 nT.
        converter.SetAngles({10, 2, 0.4, 20000});
    }
    TBearingConverter converter;
};

TEST_F(BearingConverterTest, ATypedBearingShowsInEveryFrame) {
    TypeInto(converter.BearingEdit, QStringLiteral("90"));
    EXPECT_EQ(converter.TrueValue->text(), Shown("90.00"));
    EXPECT_EQ(converter.MagneticValue->text(), Shown("80.00"));
    EXPECT_EQ(converter.GridValue->text(), Shown("88.00"));
    EXPECT_EQ(converter.SigmaValue->text(), Shown("0.40"));

    // The same number as a magnetic bearing, chosen with the keyboard.
    converter.FromChoice->setFocus();
    QTest::keyClick(converter.FromChoice, Qt::Key_Down);
    EXPECT_EQ(converter.FromChoice->currentText(), QStringLiteral("magnetic"));
    EXPECT_EQ(converter.TrueValue->text(), Shown("100.00"));
    EXPECT_EQ(converter.MagneticValue->text(), Shown("90.00"));
    // As a grid bearing across north: 359 grid is 1 true, 351 magnetic.
    QTest::keyClick(converter.FromChoice, Qt::Key_Down);
    TypeInto(converter.BearingEdit, QStringLiteral("359"));
    EXPECT_EQ(converter.TrueValue->text(), Shown("1.00"));
    EXPECT_EQ(converter.MagneticValue->text(), Shown("351.00"));
    EXPECT_EQ(converter.GridValue->text(), Shown("359.00"));
}

TEST_F(BearingConverterTest, WhatDoesNotReadSaysSoAndShowsNoBearing) {
    TypeInto(converter.BearingEdit, QStringLiteral("400"));
    EXPECT_EQ(converter.TrueValue->text(), QStringLiteral("0 to 360 degrees"));
    EXPECT_TRUE(converter.MagneticValue->text().isEmpty());
    TypeInto(converter.BearingEdit, QStringLiteral("north"));
    EXPECT_EQ(converter.TrueValue->text(), QStringLiteral("not a number"));
    EXPECT_TRUE(converter.SigmaValue->text().isEmpty());
    TypeInto(converter.BearingEdit, QString());
    EXPECT_TRUE(converter.TrueValue->text().isEmpty());
}

TEST_F(BearingConverterTest, TheSigmaHoldsOnlyWhereACompassDoes) {
    TypeInto(converter.BearingEdit, QStringLiteral("45"));
    // A new point: the field too weak for a compass.
    converter.SetAngles({-60, 30, 5.0, 1500});
    EXPECT_EQ(converter.MagneticValue->text(), Shown("105.00"));
    EXPECT_EQ(converter.SigmaValue->text(),
              QStringLiteral("none: H below 2000 nT, the compass is unreliable"));
    // A model without an error model.
    converter.SetAngles({-60, 30, std::nullopt, 30000});
    EXPECT_EQ(converter.SigmaValue->text(), QStringLiteral("none published for this model"));
}

} // namespace
