// cof_reader_test.cpp - the .COF reader on the shipped files and on both header forms.
#include "cof_reader.h"
#include "model_open.h"

#include <gtest/gtest.h>

#include <string>

namespace norvane::fullmodel {
namespace {

TEST(CofReader, ShippedFilesAtTheirFullDegree) {
    struct Case {
        const char* File;
        const char* Name;
        double Epoch;
        int Degree, RateDegree;
    } cases[] = {
        {"WMM2010.COF", "WMM-2010", 2010, 12, 12},      {"WMM2015.COF", "WMM-2015v2", 2015, 12, 12},
        {"WMM2020.COF", "WMM-2020", 2020, 12, 12},      {"WMM2025.COF", "WMM-2025", 2025, 12, 12},
        {"WMMHR2025.COF", "WMMHR-2025", 2025, 133, 15},
    };
    for (const Case& c : cases) {
        const auto model = OpenFieldModel(std::string(NORVANE_MODELS_DIR) + "/" + c.File);
        EXPECT_EQ(model->FileName, c.File);
        EXPECT_EQ(model->Name, c.Name);
        EXPECT_EQ(model->Epoch, c.Epoch);
        EXPECT_EQ(model->Degree, c.Degree) << c.File;
        ASSERT_EQ(model->Segments.size(), 1u);
        EXPECT_EQ(model->Segments[0].Rate.Degree, c.RateDegree) << c.File;
        EXPECT_EQ(model->ValidFrom, c.Epoch);
        EXPECT_EQ(model->ValidTo, c.Epoch + 5);
        EXPECT_EQ(model->Sha256.size(), 64u);
    }
    const auto hr = OpenFieldModel(std::string(NORVANE_MODELS_DIR) + "/WMMHR2025.COF");
    EXPECT_EQ(G(hr->Segments[0].Field, 1, 0), -29351.7976);
    EXPECT_EQ(H(hr->Segments[0].Field, 2, 2), -815.0624);
    EXPECT_EQ(G(hr->Segments[0].Field, 133, 133), 0.0100);
    EXPECT_EQ(H(hr->Segments[0].Field, 133, 133), -0.0005);
    EXPECT_EQ(G(hr->Segments[0].Rate, 1, 1), 9.7476);
}

TEST(CofReader, BothHeaderFormsAndLineEnds) {
    const std::string body = "  1  0  -29404.5       0.0        6.7        0.0\n"
                             "  1  1   -1450.7    4652.9        7.7      -25.1\n"
                             "999999999999999999999999999999999999999999999999\n"
                             "999999999999999999999999999999999999999999999999\n";
    for (const std::string header : {"    2020.0            WMM-2020     12/10/2019\n",
                                     "    2020.0 WMM-2020 12/10/2019 extra\n"}) {
        const FieldModel model = ParseCof(header + body, "T.COF");
        EXPECT_EQ(model.Name, "WMM-2020");
        EXPECT_EQ(model.Date, "12/10/2019");
        EXPECT_EQ(model.Degree, 1);
        EXPECT_EQ(H(model.Segments[0].Rate, 1, 1), -25.1);
    }
    std::string crlf;
    for (const char ch : "2020.0 WMM-2020 12/10/2019\n" + body)
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    EXPECT_EQ(ParseCof(crlf, "T.COF").Degree, 1);
    // A name in UTF-8 beyond ASCII reads.
    EXPECT_EQ(ParseCof("2020.0 \xc3\x98rsted-\xf0\x9f\xa7\xad 12/10/2019\n" + body, "T.COF").Name,
              "\xc3\x98rsted-\xf0\x9f\xa7\xad");
}

} // namespace
} // namespace norvane::fullmodel
