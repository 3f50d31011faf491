// calculation_test.cpp - "Go!" with the real library and the model files beside the program.
#include "app_test_support.h"

#include "format_float.h"
#include "platform/mask_edit.h"
#include "real48.h"
#include "zelkori1.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using apptest::ProgramDir;
using apptest::TypeInto;
using norvane::Store;
using norvane::Widen;

class Calculation : public apptest::ProgramFixture {
  protected:
    void SetUp() override {
        if (!fs::exists(ProgramDir() / "IGRF2025.MD")) {
            GTEST_SKIP() << "IGRF2025.MD is not beside the test program";
        }
        ProgramFixture::SetUp();
    }
};

QString Pattern(const char* pattern, long double value) {
    return QString::fromStdString(norvane::FormatFloat(pattern, value, '.'));
}

TEST_F(Calculation, ShowsTheLibrarysRecordForIgrf2025) {
    TypeInto(Form1->MaskEdit2, QStringLiteral("06152025"));
    TypeInto(Form1->MaskEdit1, QStringLiteral("2025"));
    TypeInto(Form1->MaskEdit3, QStringLiteral("45"));
    TypeInto(Form1->MaskEdit4, QStringLiteral("30"));
    TypeInto(Form1->MaskEdit5, QStringLiteral("73"));
    TypeInto(Form1->MaskEdit6, QStringLiteral("35.5"));
    TypeInto(Form1->MaskEdit7, QStringLiteral("10"));
    QTest::mouseClick(Form1->RadioButton4, Qt::LeftButton);
    ClickGo();
    ASSERT_TRUE(Messages.Shown().empty()) << Messages.Shown()[0].Text.toStdString();

    // The same call made directly, with the position rounded to Real48 step by step.
    TDateArg date{};
    std::strcpy(date.Text, "06/15/2025");
    TModelArg model{};
    std::strcpy(model.Text, (ProgramDir() / "IGRF2025.MD").c_str());
    const Real48 latitude = Store(45 + Widen(Store(30)) / 60);
    const Real48 longitude = Store(-Widen(Store(73 + Widen(Store(35.5L)) / 60)));
    const TFieldResult expected = ZELKORC(date, latitude, longitude, Store(10), model);
    ASSERT_EQ(expected.Status, '0');
    EXPECT_EQ(std::memcmp(&FieldRes, &expected, sizeof expected), 0);

    const long double variation = Widen(expected.Variation);
    EXPECT_LT(variation, -10); // westerly near Montreal
    EXPECT_GT(variation, -20);
    EXPECT_EQ(Form1->Label9->text(), Pattern("##0.0", -variation) + QStringLiteral(" W"));
    const Real48 components[] = {expected.BR, expected.BTheta, expected.BPhi,
                                 expected.BX, expected.BY,     expected.BZ};
    const QLabel* labels[] = {Form1->Label10, Form1->Label11, Form1->Label12,
                              Form1->Label13, Form1->Label14, Form1->Label15};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(labels[i]->text(), Pattern("######0.0", Widen(components[i])))
            << labels[i]->objectName().toStdString();
    }
}

TEST_F(Calculation, LooksForTheModelBesideTheProgramNotInTheCurrentDirectory) {
    const fs::path here = fs::current_path();
    const QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const fs::path elsewhere = temporary.path().toStdString();
    fs::copy_file(ProgramDir() / "IGRF2025.MD", elsewhere / "IGRF1890.MD",
                  fs::copy_options::overwrite_existing);
    fs::current_path(elsewhere);
    TypeInto(Form1->MaskEdit1, QStringLiteral("1890"));
    ClickGo();
    fs::current_path(here);
    ASSERT_EQ(Messages.Shown().size(), 1u);
    EXPECT_EQ(Messages.Shown()[0].Text, QStringLiteral("Model file invalid"));

    // A year of three digits names a file that is not there either.
    Messages.Clear();
    TypeInto(Form1->MaskEdit1, QStringLiteral("202"));
    ClickGo();
    ASSERT_EQ(Messages.Shown().size(), 1u);
    EXPECT_EQ(Messages.Shown()[0].Text, QStringLiteral("Model file invalid"));
}

} // namespace
