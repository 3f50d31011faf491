// map_lines_test.cpp - the map's isogonic and annual change lines over the real library: the View
// menu, what the picture shows, where the lines lie and how they follow a resize.
#include "app_test_support.h"

#include "decimal_year.h"
#include "field_evaluator.h"
#include "model_open.h"

#include "map_overlay.h"
#include "overlay_module.h"
#include "platform/image_control.h"
#include "platform/mask_edit.h"
#include "program_block.h"
#include "program_path.h"
#include "real48.h"
#include "zelkori1.h"
#include "zelkori3.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <cmath>
#include <cstring>
#include <functional>

namespace {

using norvane::Store;
using norvane::TMapOverlay;
using norvane::Widen;

class MapLines : public apptest::ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        Form1->MaskEdit2->SetText(QStringLiteral("06/15/2025"));
        Form1->MaskEdit1->SetText(QStringLiteral("2025"));
    }

    // Opens the map by File, See Map with a picture of 720 x 340 pixels (half a degree each),
    // runs whileShown inside its modal showing and closes it again if it is still open.
    static void WithMap(const std::function<void()>& whileShown) {
        ASSERT_TRUE(WithMapShown([&] {
            SizePicture({720, 340});
            whileShown();
        }));
    }

    static void SizePicture(QSize size) {
        const QSize around = Form3->size() - Form3->Image1->size();
        Form3->resize(size + around);
        QApplication::processEvents();
    }

    static QImage Picture() { return Form3->Image1->grab().toImage(); }

    // The picture's pixel row of a latitude and the longitude of a pixel column.
    static int RowOf(double latitude) {
        return static_cast<int>((85 - latitude) / 170 * Form3->Image1->height());
    }
    static double LongitudeOf(int x) { return -180 + 360.0 * (x + 0.5) / Form3->Image1->width(); }

    static bool Near(QRgb pixel, const QColor& colour, int tolerance = 60) {
        return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green()) +
                   std::abs(qBlue(pixel) - colour.blue()) <=
               tolerance;
    }

    // Columns of a row whose pixels show the colour, between two longitudes.
    static std::vector<int> ColumnsOf(const QImage& picture, int row, const QColor& colour,
                                      double west, double east) {
        std::vector<int> columns;
        for (int x = 0; x < picture.width(); ++x)
            if (LongitudeOf(x) >= west && LongitudeOf(x) <= east &&
                Near(picture.pixel(x, row), colour))
                columns.push_back(x);
        return columns;
    }

    static double Declination(double latitude, double longitude) {
        TDateArg date{};
        std::strcpy(date.Text, "06/15/2025");
        TModelArg model{};
        std::strcpy(model.Text, (norvane::ProgramDirectory() + "IGRF2025.MD").c_str());
        const TFieldResult r = ZELKORC(date, Store(latitude), Store(longitude), Store(0), model);
        EXPECT_EQ(r.Status, '0');
        return static_cast<double>(Widen(r.Variation));
    }

    static QString LegendText() {
        QTextDocument document;
        document.setHtml(Form3->Overlay->Legend->text());
        return document.toPlainText();
    }
};

TEST_F(MapLines, TheViewMenuHoldsTwoItemsOffAtStartAndThePictureStaysBlackOnWhite) {
    const QList<QAction*> menus = Form3->MainMenu1->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&View"));
    // The lines' items first; the charts' items follow them (map_charts_test.cpp).
    const QList<QAction*> items = Form3->View1->actions().mid(0, 5);
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0]->text(), QStringLiteral("&Isogonic Lines"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Annual &Change Lines"));
    EXPECT_EQ(items[2], Form3->LinesModel1->menuAction()); // the lines' model, a submenu
    for (QAction* item : {items[0], items[1]}) {
        EXPECT_TRUE(item->isCheckable());
        EXPECT_FALSE(item->isChecked());
    }
    EXPECT_TRUE(items[3]->isSeparator());
    EXPECT_EQ(items[4]->text(), QStringLiteral("&Legend"));
    EXPECT_TRUE(items[4]->isCheckable());
    EXPECT_TRUE(items[4]->isChecked());
    WithMap([] {
        EXPECT_FALSE(Form3->Overlay->isVisible());
        EXPECT_FALSE(Form3->OverlayProgress->isVisible());
        const QImage picture = Picture();
        int coloured = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                coloured += picture.pixel(x, y) != qRgb(0, 0, 0) &&
                            picture.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_EQ(coloured, 0);
    });
}

TEST_F(MapLines, IsogonicLinesShowTheModelsDeclinationAndFollowAResize) {
    WithMap([] {
        Form3->IsogonicLines1->trigger();
        EXPECT_TRUE(Form3->IsogonicLines1->isChecked());
        EXPECT_TRUE(Form3->OverlayProgress->isVisible());
        ASSERT_TRUE(WaitForLines());
        EXPECT_TRUE(Form3->Overlay->isVisible());

        // The agonic line crosses 40 N in North America where the declination changes sign.
        const QImage picture = Picture();
        const std::vector<int> agonic =
            ColumnsOf(picture, RowOf(40), TMapOverlay::LineColour(0), -120, -60);
        ASSERT_FALSE(agonic.empty());
        for (const int x : agonic) {
            const double lon = LongitudeOf(x);
            EXPECT_GT(Declination(40, lon - 2), 0) << lon;
            EXPECT_LT(Declination(40, lon + 2), 0) << lon;
        }
        // East red, west blue: the declination is east over the North Pacific, west over the
        // North Atlantic.
        std::size_t east = 0, west = 0;
        for (int row = RowOf(60); row <= RowOf(30); ++row) {
            east += ColumnsOf(picture, row, TMapOverlay::LineColour(10), -179, -130).size();
            west += ColumnsOf(picture, row, TMapOverlay::LineColour(-10), -60, -20).size();
        }
        EXPECT_GT(east, 0u);
        EXPECT_GT(west, 0u);
        EXPECT_GT(Declination(45, -160), 0);
        EXPECT_LT(Declination(45, -40), 0);
        const double agonicLongitude = LongitudeOf(agonic.front());

        // Labelled along the lines, every 10 degrees.
        std::set<QString> labels;
        for (const auto& label : Form3->Overlay->Labels())
            labels.insert(label.Text);
        for (const char* text : {"0\u00b0", "10\u00b0E", "10\u00b0W", "20\u00b0W", "20\u00b0E"})
            EXPECT_TRUE(labels.count(QString::fromUtf8(text))) << text;
        const QString legend = LegendText();
        for (const char* entry :
             {"Isogonic lines every 10\u00b0:", "East declination", "West declination",
              "Agonic line 0\u00b0", "H < 2000 nT: compass unreliable",
              "Lines from IGRF2025.MD, 06/15/2025, elevation 0 km"})
            EXPECT_TRUE(legend.contains(QString::fromUtf8(entry))) << legend.toStdString();
        EXPECT_FALSE(legend.contains(QStringLiteral("Annual change")));

        // Twice the size: the line is where it was on the map.
        SizePicture({1440, 680});
        const std::vector<int> wider =
            ColumnsOf(Picture(), RowOf(40), TMapOverlay::LineColour(0), -120, -60);
        ASSERT_FALSE(wider.empty());
        EXPECT_NEAR(LongitudeOf(wider.front()), agonicLongitude, 1);
        EXPECT_FALSE(Form3->OverlayProgress->isVisible()); // nothing computed again
    });
}

// View, Lines Model: the lines from an official file at its full degree, and back.
TEST_F(MapLines, ALinesModelDrawsTheFullModelsLines) {
    const QList<QAction*> models = Form3->LinesModel1->actions();
    ASSERT_FALSE(models.isEmpty());
    EXPECT_EQ(models[0]->text(), QStringLiteral("As the &Main Window"));
    EXPECT_TRUE(models[0]->isChecked());
    QAction* wmm = nullptr;
    for (QAction* action : models)
        if (action->text() == QStringLiteral("WMM2025.COF"))
            wmm = action;
    ASSERT_NE(wmm, nullptr);
    WithMap([&] {
        wmm->trigger();
        EXPECT_TRUE(wmm->isChecked());
        EXPECT_FALSE(models[0]->isChecked());
        Form3->IsogonicLines1->trigger();
        ASSERT_TRUE(WaitForLines());
        const auto layers = Form3->Overlay->Layers();
        ASSERT_TRUE(layers);
        EXPECT_TRUE(layers->Input.FullModelPath.ends_with("/WMM2025.COF"));
        EXPECT_FALSE(layers->Isogonic.empty());
        EXPECT_TRUE(LegendText().contains(QStringLiteral("Lines from WMM2025.COF (full degree)")))
            << LegendText().toStdString();
        // The node at 40 N 100 W holds the full model's declination there.
        const norvane::fullmodel::FieldEvaluator evaluator(
            norvane::fullmodel::OpenFieldModel(norvane::ProgramDirectory() + "WMM2025.COF"));
        const norvane::fullmodel::FieldVectors v =
            evaluator.At({40, -100, 0, norvane::fullmodel::DecimalYear(2025, 6, 15)});
        const TFieldResult& node =
            layers->Records[static_cast<std::size_t>((87 - 40) * layers->Layout.Columns + 80)];
        EXPECT_EQ(node.Status, '0');
        EXPECT_NEAR(static_cast<double>(Widen(node.Variation)),
                    std::atan2(v.Y, v.X) * 180 / 3.14159265358979323846, 1e-9);

        models[0]->trigger(); // the main window's model again
        ASSERT_TRUE(WaitForLines());
        EXPECT_TRUE(Form3->Overlay->Layers()->Input.FullModelPath.empty());
        EXPECT_TRUE(LegendText().contains(
            QStringLiteral("Lines from IGRF2025.MD, 06/15/2025, elevation 0 km")))
            << LegendText().toStdString();
        EXPECT_NEAR(
            static_cast<double>(Widen(
                Form3->Overlay->Layers()
                    ->Records[static_cast<std::size_t>((87 - 40) * layers->Layout.Columns + 80)]
                    .Variation)),
            Declination(40, -100), 1e-9);
    });
}

TEST_F(MapLines, AnnualChangeLinesComeWithTheirLegendAndTheWeakFieldIsShaded) {
    WithMap([] {
        Form3->AnnualChangeLines1->trigger();
        ASSERT_TRUE(WaitForLines());
        const QString legend = LegendText();
        EXPECT_TRUE(
            legend.contains(QStringLiteral("Annual change of D, \u2032/yr, every 5\u2032/yr")))
            << legend.toStdString();
        EXPECT_FALSE(legend.contains(QStringLiteral("East declination")));
        const QImage picture = Picture();
        int growing = 0, shrinking = 0, isogonic = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                growing += Near(picture.pixel(x, y), TMapOverlay::ChangeColour(1), 40);
                shrinking += Near(picture.pixel(x, y), TMapOverlay::ChangeColour(-1), 40);
                isogonic += Near(picture.pixel(x, y), TMapOverlay::LineColour(0), 40);
            }
        }
        EXPECT_GT(growing, 100);
        EXPECT_GT(shrinking, 100);
        EXPECT_EQ(isogonic, 0);
        std::set<QString> labels;
        for (const auto& label : Form3->Overlay->Labels())
            labels.insert(label.Text);
        // Labelled as the chart of dD labels them, with their unit.
        EXPECT_TRUE(labels.count(QString::fromUtf8("0\u2032/yr")));
        EXPECT_TRUE(labels.count(QString::fromUtf8("+5\u2032/yr")));
        EXPECT_TRUE(labels.count(QString::fromUtf8("\u22125\u2032/yr")));

        // A node of the map's grid where H is below 2000 nT shows the light shade.
        const auto& layers = *Form3->Overlay->Layers();
        int shaded = 0, weak = 0;
        for (int r = 0; r < layers.Layout.Rows; ++r) {
            const double lat = layers.Layout.Latitude(r);
            for (int c = 0; c < layers.Layout.Columns; ++c) {
                if (!layers.Weak[static_cast<std::size_t>(r) * layers.Layout.Columns + c] ||
                    std::fabs(lat) > 84)
                    continue;
                ++weak;
                const double lon = layers.Layout.Longitude(c);
                const int x = std::min(static_cast<int>((lon + 180) / 360 * picture.width()),
                                       picture.width() - 1);
                const int y = RowOf(lat);
                shaded += Near(picture.pixel(x, y), QColor(255, 233, 165), 30);
            }
        }
        EXPECT_GT(weak, 0);
        EXPECT_GT(shaded, 0);
    });
}

TEST_F(MapLines, AModelFileThatIsNotThereDrawsNoLinesAndThePointerReportsIt) {
    Form1->ComboBox1->setCurrentIndex(1);
    Form1->MaskEdit1->SetText(QStringLiteral("1995")); // no WMM for 1995
    WithMap([this] {
        Form3->IsogonicLines1->trigger();
        ASSERT_TRUE(WaitForLines());
        EXPECT_TRUE(Form3->Overlay->Labels().empty());
        EXPECT_TRUE(Messages.Shown().empty());
        // The legend says why there are no lines, before the pointer moves.
        EXPECT_TRUE(Form3->Overlay->Legend->isVisible());
        EXPECT_TRUE(
            LegendText().contains(QStringLiteral("No lines: model file WMM1995.MD not found")))
            << LegendText().toStdString();
        QTest::mouseMove(Form3->windowHandle(), Form3->Image1->mapTo(Form3, QPoint(360, 170)));
        EXPECT_FALSE(Form3->isVisible());
    });
    ASSERT_EQ(Messages.Shown().size(), 1u);
    EXPECT_EQ(Messages.Shown()[0].Text, QStringLiteral("Model file invalid"));
}

TEST_F(MapLines, AnElevationThatDoesNotReadIsNamedInTheLegend) {
    Form1->MaskEdit7->SetText(QString());
    WithMap([] {
        Form3->IsogonicLines1->trigger();
        EXPECT_FALSE(Form3->OverlayProgress->isVisible());
        EXPECT_TRUE(LegendText().contains(QStringLiteral("No lines: the elevation does not read")))
            << LegendText().toStdString();
        EXPECT_TRUE(Form3->Overlay->Labels().empty());
    });
}

TEST_F(MapLines, TheLegendMatchesTheMapAndCanBeHidden) {
    WithMap([] {
        Form3->IsogonicLines1->trigger();
        Form3->AnnualChangeLines1->trigger();
        ASSERT_TRUE(WaitForLines());
        // The annual change entry names the colour of each direction.
        const QString html = Form3->Overlay->Legend->text();
        const qsizetype east = html.indexOf(TMapOverlay::ChangeColour(1).name());
        const qsizetype west = html.indexOf(TMapOverlay::ChangeColour(-1).name());
        ASSERT_GE(east, 0);
        ASSERT_GE(west, 0);
        EXPECT_EQ(html.indexOf(QStringLiteral("eastward"), east),
                  html.indexOf(QStringLiteral("eastward")));
        EXPECT_LT(html.indexOf(QStringLiteral("eastward")), west);
        EXPECT_GT(html.indexOf(QStringLiteral("westward")), west);

        // The H < 2000 nT swatch is the tint a weak node shows on the map's white.
        const QImage legend = Form3->Overlay->Legend->grab().toImage();
        bool swatch = false;
        for (int y = 0; y < legend.height() && !swatch; ++y)
            for (int x = 0; x < legend.width() && !swatch; ++x)
                swatch = Near(legend.pixel(x, y), TMapOverlay::WeakFieldTint(), 6);
        EXPECT_TRUE(swatch);
        const auto& layers = *Form3->Overlay->Layers();
        const QImage picture = Picture();
        int tinted = 0;
        for (int r = 0; r < layers.Layout.Rows; ++r)
            for (int c = 0; c < layers.Layout.Columns; ++c) {
                const double lat = layers.Layout.Latitude(r), lon = layers.Layout.Longitude(c);
                if (!layers.Weak[static_cast<std::size_t>(r) * layers.Layout.Columns + c] ||
                    std::fabs(lat) > 84)
                    continue;
                const int x = std::min(static_cast<int>((lon + 180) / 360 * picture.width()),
                                       picture.width() - 1);
                tinted += Near(picture.pixel(x, RowOf(lat)), TMapOverlay::WeakFieldTint(), 6);
            }
        EXPECT_GT(tinted, 0);

        // View, Legend hides and shows it.
        EXPECT_TRUE(Form3->Overlay->Legend->isVisible());
        Form3->Legend1->trigger();
        EXPECT_FALSE(Form3->Legend1->isChecked());
        EXPECT_FALSE(Form3->Overlay->Legend->isVisible());
        Form3->Legend1->trigger();
        EXPECT_TRUE(Form3->Overlay->Legend->isVisible());

        // In a small window the legend leaves the map alone.
        SizePicture({240, 120});
        EXPECT_FALSE(Form3->Overlay->Legend->isVisible());
        SizePicture({720, 340});
        EXPECT_TRUE(Form3->Overlay->Legend->isVisible());
    });
}

TEST_F(MapLines, TheMapOpensTheLinesModuleOnceShownAndAQuitMeanwhileWaitsForIt) {
    using norvane::OverlayModuleNow;
    using norvane::OverlayModuleState;
    if (OverlayModuleNow() != OverlayModuleState::Closed)
        GTEST_SKIP() << "an earlier test of this process opened the module";
    // The main window is up, and its start-up left the module alone. Once the map is painted,
    // the module is opened with no lines asked for; the program then ends at once, while it may
    // still be opening, and the map's end waits for the opening to be over.
    bool opening = false;
    ASSERT_TRUE(WithMapShown([&] {
        for (int i = 0; i < 3000 && OverlayModuleNow() == OverlayModuleState::Closed; ++i)
            QTest::qWait(10);
        opening = OverlayModuleNow() != OverlayModuleState::Closed;
        EXPECT_FALSE(Form3->IsogonicLines1->isChecked());
        EXPECT_FALSE(Form3->OverlayProgress->isVisible());
    }));
    ASSERT_TRUE(opening);
    norvane::DestroyWindows();
    EXPECT_EQ(OverlayModuleNow(), OverlayModuleState::Ready);
}

TEST_F(MapLines, TheProgressNeverCoversTheReadout) {
    WithMap([] {
        for (const int width : {720, 300, 160}) {
            SizePicture({width, 200});
            Form3->Overlay->SetLayers(nullptr);
            Form3->IsogonicLines1->setChecked(false);
            Form3->IsogonicLines1->trigger();
            ASSERT_TRUE(Form3->OverlayProgress->isVisible()) << width;
            const QRect progress(Form3->OverlayProgress->mapTo(Form3, QPoint(0, 0)),
                                 Form3->OverlayProgress->size());
            const QRect readout(Form3->Panel1->mapTo(Form3, QPoint(0, 0)), Form3->Panel1->size());
            EXPECT_FALSE(progress.intersects(readout)) << width;
            ASSERT_TRUE(WaitForLines());
        }
    });
}

} // namespace
