// map_model_test.cpp - the map window over the real library and the model files beside the program.
#include "app_test_support.h"

#include "platform/image_control.h"
#include "platform/mask_edit.h"
#include "program_path.h"
#include "real48.h"
#include "zelkori1.h"
#include "zelkori3.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

namespace {

using norvane::Store;
using norvane::Widen;

class MapOverModels : public apptest::ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        Form1->MaskEdit2->SetText(QStringLiteral("01/01/2022"));
    }

    // Opens the map by File, See Map with a picture of 720 x 340 pixels (half a degree each),
    // points at pixel, and closes the map again if it is still open.
    void PointOnMap(QPoint pixel) {
        QTimer::singleShot(0, [pixel] {
            const QSize around = Form3->size() - Form3->Image1->size();
            Form3->resize(QSize(720, 340) + around);
            QApplication::processEvents();
            QTest::mouseMove(Form3->windowHandle(), Form3->Image1->mapTo(Form3, pixel));
            if (Form3->isVisible()) {
                Form3->Exit1->trigger();
            }
        });
        Form1->SeeMap1->trigger();
        QApplication::processEvents();
    }
};

TEST_F(MapOverModels, ReadsTheDeclinationOfTheShippedModelUnderThePointer) {
    const std::string path = norvane::ProgramDirectory() + "IGRF2020.MD";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    Form1->MaskEdit1->SetText(QStringLiteral("2020"));
    PointOnMap({212, 79}); // 45.5 N, 74 W: near Montreal

    ASSERT_TRUE(Messages.Shown().empty());
    ASSERT_EQ(FieldRes.Status, '0');
    TDateArg date{};
    std::strcpy(date.Text, "01/01/2022");
    TModelArg model{};
    std::strcpy(model.Text, path.c_str());
    const TFieldResult direct = ZELKORC(date, Store(45.5L), Store(-74), Store(0), model);
    ASSERT_EQ(direct.Status, '0');
    EXPECT_EQ(std::memcmp(&direct, &FieldRes, sizeof direct), 0);
    const long double variation = Widen(direct.Variation);
    EXPECT_GT(variation, -16); // west of north by about 14 degrees there
    EXPECT_LT(variation, -12);
    const QString expected =
        QStringLiteral("Lat. 45\u00b0 30.000' N    Lon. 74\u00b0 0.000' W    Var. %1\u00b0  W")
            .arg(std::round(-variation * 10) / 10, 0, 'f', 1);
    EXPECT_EQ(Form3->Panel1->text(), expected);
}

TEST_F(MapOverModels, ModelFileThatIsNotThereClosesTheMapWithItsMessage) {
    Form1->ComboBox1->setCurrentIndex(1);
    Form1->MaskEdit1->SetText(QStringLiteral("1995")); // no WMM for 1995
    PointOnMap({360, 170});
    EXPECT_FALSE(Form3->isVisible());
    ASSERT_EQ(Messages.Shown().size(), 1u);
    EXPECT_EQ(Messages.Shown()[0].Text, QStringLiteral("Model file invalid"));
    EXPECT_EQ(FieldRes.Status, '1');
    EXPECT_TRUE(Form3->Panel1->text().isEmpty());
}

} // namespace
