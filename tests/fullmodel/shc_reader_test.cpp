// shc_reader_test.cpp - the .shc reader on IGRF-14: every epoch, piecewise linear in time.
#include "model_open.h"
#include "shc_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace norvane::fullmodel {
namespace {

TEST(ShcReader, Igrf14EveryEpochAtItsDegree) {
    const auto model = OpenFieldModel(std::string(NORVANE_MODELS_DIR) + "/IGRF14.shc");
    EXPECT_EQ(model->Name, "IGRF 14");
    EXPECT_EQ(model->Degree, 13);
    EXPECT_EQ(model->ValidFrom, 1900);
    EXPECT_EQ(model->ValidTo, 2030);
    EXPECT_EQ(model->Epoch, 2025);
    ASSERT_EQ(model->Segments.size(), 26u); // 1900, 1905, ..., 2025
    const ModelSegment& s1900 = model->Segments.front();
    EXPECT_EQ(s1900.Start, 1900);
    EXPECT_EQ(G(s1900.Field, 1, 0), -31543);
    EXPECT_EQ(H(s1900.Field, 1, 1), 5922);
    // Degree 10 before 2000: the higher degrees are 0, and grow linearly towards 2000's.
    const ModelSegment& s1995 = model->Segments[19];
    EXPECT_EQ(s1995.Start, 1995);
    EXPECT_EQ(G(s1995.Field, 11, 0), 0.0);
    EXPECT_DOUBLE_EQ(G(s1995.Rate, 11, 0), 2.7 / 5);
    const ModelSegment& s2000 = model->Segments[20];
    EXPECT_EQ(G(s2000.Field, 13, 13), 0.1);
    EXPECT_EQ(H(s2000.Field, 13, 13), -0.9);
    // From 2025: the 2030 column's rate.
    const ModelSegment& s2025 = model->Segments.back();
    EXPECT_EQ(s2025.Start, 2025);
    EXPECT_DOUBLE_EQ(G(s2025.Rate, 1, 0), (-29287.0 - -29350.0) / 5);
}

TEST(ShcReader, ASmallFileWithCommentsAndUnevenTimes) {
    const std::string text = "# TEST model\n# second comment\n"
                             "1 1 3 2 1 2000.0 2010.0\n"
                             "   2000.0 2004.0 2010.0\n"
                             " 1  0  -100  -96  -90\n"
                             " 1  1    10   10   10\n"
                             " 1 -1    20   24   30\n";
    const FieldModel model = ParseShc(text, "t.shc");
    EXPECT_EQ(model.Name, "TEST model");
    ASSERT_EQ(model.Segments.size(), 2u);
    EXPECT_EQ(model.Segments[1].Start, 2004.0);
    EXPECT_DOUBLE_EQ(G(model.Segments[0].Rate, 1, 0), 1.0);
    EXPECT_DOUBLE_EQ(H(model.Segments[1].Rate, 1, 1), 1.0);
    EXPECT_EQ(model.ValidTo, 2010.0);
}

} // namespace
} // namespace norvane::fullmodel
