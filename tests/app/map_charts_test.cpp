// map_charts_test.cpp - the map's charts over the real library: the View items beside the
// original two, an element's lines with their labels and legend, the interval asked for, the
// poles and zones, and File, Export Map.
#include "app_test_support.h"

#include "chart_view.h"
#include "field_details.h"
#include "field_model_choice.h"
#include "map_click.h"
#include "platform/image_control.h"
#include "platform/mask_edit.h"
#include "zelkori1.h"
#include "zelkori3.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

using norvane::TChartView;

class MapCharts : public apptest::ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        Form1->MaskEdit2->SetText(QStringLiteral("06/15/2025"));
        Form1->MaskEdit1->SetText(QStringLiteral("2025"));
    }

    static void WithMap(const std::function<void(TChartView&)>& whileShown) {
        ASSERT_TRUE(WithMapShown([&] {
            const QSize around = Form3->size() - Form3->Image1->size();
            Form3->resize(QSize(720, 340) + around);
            QApplication::processEvents();
            whileShown(*Form3->Charts);
        }));
    }

    static QAction* Item(const char* name) {
        return Form3->findChild<QAction*>(QString::fromLatin1(name));
    }

    // Waits for the charts' computation, then for their painting.
    static bool WaitForCharts(TChartView& charts) {
        for (int i = 0; i < 1200 && charts.Busy(); ++i)
            QTest::qWait(25);
        Form3->Image1->grab(); // paints the picture and the charts over it
        return !charts.Busy();
    }

    static bool HasLabel(const TChartView& charts, const QString& text) {
        const auto& labels = charts.Labels();
        return std::find(labels.begin(), labels.end(), text) != labels.end();
    }
};

TEST_F(MapCharts, TheNewItemsComeAfterTheOriginalOnesAllOff) {
    WithMap([](TChartView& charts) {
        QStringList texts;
        for (QAction* a : Form3->View1->actions())
            if (!a->isSeparator())
                texts << a->text();
        ASSERT_GE(texts.size(), 5);
        EXPECT_EQ(texts[0], QStringLiteral("&Isogonic Lines"));
        EXPECT_EQ(texts[1], QStringLiteral("Annual &Change Lines"));
        EXPECT_GT(texts.indexOf(QStringLiteral("Chart Li&nes")), 1);
        EXPECT_TRUE(Item("ChartNone")->isChecked());
        EXPECT_FALSE(Item("MagneticPoles1")->isChecked());
        EXPECT_FALSE(Item("WeakFieldZones1")->isChecked());
        EXPECT_FALSE(charts.isVisible()); // the window as it was
        QStringList file;
        for (QAction* a : Form3->File1->actions())
            if (!a->isSeparator())
                file << a->text();
        EXPECT_EQ(file.last(), QStringLiteral("E&xit"));
        EXPECT_TRUE(file.contains(QStringLiteral("Export &Map...")));
    });
}

TEST_F(MapCharts, InclinationLinesWithTheDipEquatorLabelledInDegrees) {
    WithMap([](TChartView& charts) {
        Item("Chart_I")->trigger();
        ASSERT_TRUE(WaitForCharts(charts));
        EXPECT_TRUE(charts.isVisible());
        EXPECT_TRUE(charts.Legend->isVisible());
        EXPECT_TRUE(charts.Legend->text().contains(
            QStringLiteral("Inclination I, every 10°; the dip equator heavy")))
            << charts.Legend->text().toStdString();
        EXPECT_TRUE(HasLabel(charts, QStringLiteral("0°")));
        EXPECT_TRUE(HasLabel(charts, QStringLiteral("60°")));
        EXPECT_TRUE(HasLabel(charts, QStringLiteral("-60°")));
        // The annual change of Z: nT a year, with its zero-change line.
        Item("Chart_dZ")->trigger();
        ASSERT_TRUE(WaitForCharts(charts));
        EXPECT_TRUE(charts.Legend->text().contains(QStringLiteral("every 20 nT/yr")));
        EXPECT_TRUE(HasLabel(charts, QStringLiteral("0 nT/yr")));
        // None: the window as it was.
        Item("ChartNone")->trigger();
        EXPECT_FALSE(charts.isVisible());
    });
}

// D's lines are held to the field as the isogonic lines are; the legend says that their pieces
// in the weak field about the dip poles are left out, as the isogonic lines leave them out.
TEST_F(MapCharts, DeclinationLinesSayHowTheWeakFieldIsMarked) {
    WithMap([](TChartView& charts) {
        Item("Chart_D")->trigger();
        ASSERT_TRUE(WaitForCharts(charts));
        EXPECT_TRUE(charts.Legend->text().contains(
            QStringLiteral("every 10°; every fifth line heavier; none where H < 2000 nT (grey)")))
            << charts.Legend->text().toStdString();
        EXPECT_TRUE(HasLabel(charts, QStringLiteral("10°E")));
        EXPECT_TRUE(HasLabel(charts, QStringLiteral("10°W")));
    });
}

TEST_F(MapCharts, TheIntervalAskedForIsDrawn) {
    WithMap([](TChartView& charts) {
        Item("Chart_F")->trigger();
        ASSERT_TRUE(WaitForCharts(charts));
        EXPECT_TRUE(HasLabel(charts, QStringLiteral("50000 nT")));
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->labelText().contains(QStringLiteral("nT")));
            dialog->setDoubleValue(5000);
            dialog->accept();
        });
        Item("ChartInterval1")->trigger();
        ASSERT_TRUE(WaitForCharts(charts));
        EXPECT_TRUE(charts.Legend->text().contains(QStringLiteral("every 5000 nT")));
        EXPECT_TRUE(HasLabel(charts, QStringLiteral("50000 nT")));
        EXPECT_FALSE(HasLabel(charts, QStringLiteral("48000 nT")));
    });
}

TEST_F(MapCharts, PolesWithTheirTracksAndTheZones) {
    WithMap([](TChartView& charts) {
        Item("MagneticPoles1")->trigger();
        Item("WeakFieldZones1")->trigger();
        ASSERT_TRUE(WaitForCharts(charts));
        const QString legend = charts.Legend->text();
        EXPECT_TRUE(legend.contains(QStringLiteral("1900–2030"))) << legend.toStdString();
        EXPECT_TRUE(legend.contains(QStringLiteral("Blackout: H below 2000 nT")));
        ASSERT_TRUE(charts.Layers());
        ASSERT_EQ(charts.Layers()->Tracks.size(), 4u);
        EXPECT_EQ(charts.Layers()->Tracks[0].Years.size(), 131u); // 1900 to 2030, year by year
        EXPECT_EQ(charts.Layers()->Zones.size(), 2u);
        EXPECT_TRUE(HasLabel(charts, QStringLiteral("S dip 2025: 63.8° S")));
        EXPECT_TRUE(HasLabel(charts, QStringLiteral("N geomagnetic 2025: 80.8° N")));
    });
}

TEST_F(MapCharts, ExportMapWritesEachFormatAtTheSizeAskedFor) {
    WithMap([](TChartView& charts) {
        Item("Chart_D")->trigger();
        ASSERT_TRUE(WaitForCharts(charts));
        const QString dir = QDir::tempPath() + QStringLiteral("/norvane-export-") +
                            QString::number(QCoreApplication::applicationPid());
        QDir().mkpath(dir);
        EXPECT_TRUE(charts.ExportMap(dir + QStringLiteral("/map.png"), 1440, 680));
        const QImage image(dir + QStringLiteral("/map.png"));
        EXPECT_EQ(image.size(), QSize(1440, 680));
        EXPECT_TRUE(charts.ExportMap(dir + QStringLiteral("/map.svg"), 1440, 680));
        EXPECT_TRUE(charts.ExportMap(dir + QStringLiteral("/map.pdf"), 1440, 680));
        EXPECT_GT(QFileInfo(dir + QStringLiteral("/map.svg")).size(), 1000);
        EXPECT_GT(QFileInfo(dir + QStringLiteral("/map.pdf")).size(), 1000);
        EXPECT_FALSE(charts.ExportMap(dir + QStringLiteral("/no/such/map.png"), 100, 50));
        QDir(dir).removeRecursively();
    });
}

} // namespace

namespace {

TEST_F(MapCharts, TheTimeSliderRunsTheChartsThroughTheModelSeries) {
    WithMap([](TChartView& charts) {
        Item("Chart_I")->trigger();
        ASSERT_TRUE(WaitForCharts(charts));
        EXPECT_FALSE(charts.TimeBar->isVisible());
        Item("TimeSlider1")->trigger();
        ASSERT_TRUE(charts.TimeBar->isVisible());
        EXPECT_EQ(charts.Years->minimum(), 1900);
        EXPECT_EQ(charts.Years->maximum(), 2030);
        EXPECT_EQ(charts.Years->value(), 2025);
        EXPECT_EQ(charts.YearLabel->text(), QStringLiteral("2025"));
        // Home: the first year, its own file; the main window's day and month kept.
        charts.Years->setFocus();
        QTest::keyClick(charts.Years, Qt::Key_Home);
        EXPECT_EQ(charts.YearLabel->text(), QStringLiteral("1900"));
        ASSERT_TRUE(WaitForCharts(charts));
        EXPECT_TRUE(
            charts.Legend->text().contains(QStringLiteral("Year 1900: 06/15/1900, IGRF1900.MD")))
            << charts.Legend->text().toStdString();
        // While the next year is computed, the legend names the year drawn and, apart, the
        // year being computed.
        QTest::keyClick(charts.Years, Qt::Key_Right);
        EXPECT_TRUE(charts.Busy());
        EXPECT_TRUE(charts.Legend->text().contains(QStringLiteral("computing 1901…")))
            << charts.Legend->text().toStdString();
        EXPECT_TRUE(
            charts.Legend->text().contains(QStringLiteral("Year 1900: 06/15/1900, IGRF1900.MD")));
        ASSERT_TRUE(WaitForCharts(charts));
        EXPECT_TRUE(
            charts.Legend->text().contains(QStringLiteral("Year 1901: 06/15/1901, IGRF1900.MD")));
        EXPECT_FALSE(charts.Legend->text().contains(QStringLiteral("computing")));
        QTest::keyClick(charts.Years, Qt::Key_Home);
        ASSERT_TRUE(WaitForCharts(charts));
        // The pointer readout keeps to the main window's date.
        QTest::mouseMove(Form3->windowHandle(), Form3->Image1->mapTo(Form3, QPoint(146, 71)));
        EXPECT_TRUE(Form3->Panel1->text().contains(QStringLiteral("Var.")));
        // Play runs on a year at a time; Pause stops.
        QTest::mouseClick(charts.Play, Qt::LeftButton);
        EXPECT_EQ(charts.Play->text(), QStringLiteral("Pause"));
        for (int i = 0; i < 400 && charts.Years->value() < 1903; ++i)
            QTest::qWait(10);
        QTest::mouseClick(charts.Play, Qt::LeftButton);
        EXPECT_EQ(charts.Play->text(), QStringLiteral("Play"));
        const int stopped = charts.Years->value();
        EXPECT_GE(stopped, 1903);
        QTest::qWait(400);
        EXPECT_EQ(charts.Years->value(), stopped);
        // Off: the main window's date again.
        Item("TimeSlider1")->trigger();
        EXPECT_FALSE(charts.TimeBar->isVisible());
        ASSERT_TRUE(WaitForCharts(charts));
        EXPECT_FALSE(charts.Legend->text().contains(QStringLiteral("Year ")));
    });
}

} // namespace

namespace {

TEST_F(MapCharts, AClickOnTheMapOpensFieldDetailsForThatPointBesideIt) {
    WithMap([](TChartView&) {
        auto* click = Form3->findChild<norvane::TMapClick*>(QStringLiteral("MapClick"));
        ASSERT_NE(click, nullptr);
        EXPECT_EQ(click->Details(), nullptr);
        // 46 N, 73.5 W on the 720 x 340 picture.
        const QPoint montreal(213, 78);
        QTest::mouseClick(Form3->Image1, Qt::LeftButton, Qt::NoModifier, montreal);
        ASSERT_NE(click->Details(), nullptr);
        EXPECT_TRUE(click->Details()->isVisible());
        EXPECT_FALSE(click->Details()->isModal());
        const QString text = click->Details()->Text();
        EXPECT_TRUE(text.contains(QStringLiteral("46°00.000′ N"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("73°30.000′ W"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Declination D")));
        // The map still answers the pointer while the details stay open.
        QTest::mouseMove(Form3->windowHandle(), Form3->Image1->mapTo(Form3, QPoint(500, 200)));
        EXPECT_TRUE(Form3->Panel1->text().contains(QStringLiteral("Var.")));
        // Beside the map where the screen has room (the large screen's run), never over the
        // point clicked.
        const QRect frame = click->Details()->frameGeometry();
        if (Form3->screen()->availableGeometry().width() >= 1600) {
            EXPECT_FALSE(frame.contains(Form3->Image1->mapToGlobal(montreal)));
            EXPECT_FALSE(frame.intersects(Form3->frameGeometry()));
        }
        // A drag is no click.
        const QString before = click->Details()->Text();
        QTest::mousePress(Form3->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(400, 150));
        QTest::mouseRelease(Form3->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(460, 190));
        EXPECT_EQ(click->Details()->Text(), before);
        click->Details()->close();
    });
}

} // namespace

namespace {

// Answers the next Chart Interval dialog with value, recording the range its label gives.
void AnswerInterval(double value, QString* label = nullptr) {
    QTimer::singleShot(0, [value, label] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (label)
            *label = dialog->labelText();
        dialog->setDoubleValue(value);
        dialog->accept();
    });
}

TEST_F(MapCharts, TheSmallestIntervalIsComputedOnTheChartsThreadWhileTheMapAnswers) {
    WithMap([this](TChartView& charts) {
        Item("Chart_D")->trigger();
        ASSERT_TRUE(WaitForCharts(charts));
        QString label;
        AnswerInterval(1, &label);
        Item("ChartInterval1")->trigger();
        EXPECT_TRUE(label.contains(QStringLiteral("1° to 90°"))) << label.toStdString();
        // Control is back with the chart still to come: it is computed on the charts' thread and
        // its result only delivered through the window's event loop.
        EXPECT_TRUE(charts.Busy());
        // The window's activation meanwhile (as when it comes to the front) asks again and does
        // not wait either; the pointer readout goes on.
        Form3->FormActivate(Form3);
        EXPECT_TRUE(charts.Busy());
        QTest::mouseMove(Form3->windowHandle(), Form3->Image1->mapTo(Form3, QPoint(300, 120)));
        EXPECT_TRUE(Form3->Panel1->text().contains(QStringLiteral("Var.")));
        ASSERT_TRUE(WaitForCharts(charts));
        EXPECT_TRUE(charts.Legend->text().contains(QStringLiteral("Declination D, every 1°")))
            << charts.Legend->text().toStdString();
        ASSERT_TRUE(charts.Layers());
        EXPECT_GT(charts.Layers()->Lines.size(), 300u);
        EXPECT_TRUE(Messages.Shown().empty());
    });
}

TEST_F(MapCharts, AnIntervalBeyondTheRangeIsRefusedWithAMessageAndNotComputed) {
    WithMap([this](TChartView& charts) {
        Item("Chart_F")->trigger();
        ASSERT_TRUE(WaitForCharts(charts));
        const auto before = charts.Layers();
        AnswerInterval(0.001);
        Item("ChartInterval1")->trigger();
        EXPECT_FALSE(charts.Busy());
        EXPECT_EQ(charts.Layers(), before);
        ASSERT_EQ(Messages.Shown().size(), 1u);
        EXPECT_EQ(Messages.Shown()[0].Text,
                  QStringLiteral("Lines of Total intensity F can be drawn every 250 nT to "
                                 "20000 nT; every 0.001 nT is not drawn."));
        // The annual changes of the angles in minutes of arc a year.
        Messages.Clear();
        Item("Chart_dD")->trigger();
        ASSERT_TRUE(WaitForCharts(charts));
        QString label;
        AnswerInterval(0.1, &label);
        Item("ChartInterval1")->trigger();
        EXPECT_TRUE(label.contains(QStringLiteral("1′/yr to 60′/yr"))) << label.toStdString();
        ASSERT_EQ(Messages.Shown().size(), 1u);
        EXPECT_TRUE(Messages.Shown()[0].Text.contains(QStringLiteral("every 0.1′/yr")));
    });
}

TEST_F(MapCharts, EscapeClosesTheMapAfterItsViewItemsWereUsed) {
    WithMap([](TChartView& charts) {
        Item("Chart_I")->trigger();
        Item("MagneticPoles1")->trigger();
        Item("TimeSlider1")->trigger();
        Item("IsogonicLines1")->trigger();
        ASSERT_TRUE(WaitForCharts(charts));
        QTest::mouseClick(charts.Play, Qt::LeftButton);
        QTest::mouseClick(charts.Play, Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Form3,
                        Qt::Key_Escape);
        EXPECT_FALSE(Form3->isVisible());
    });
}

TEST_F(MapCharts, EscapeClosesTheMapAfterAViewItemChosenByKeyboard) {
    for (int showing = 0; showing < 2; ++showing)
        WithMap([](TChartView&) {
            QTest::keyClick(Form3, Qt::Key_V, Qt::AltModifier);
            QApplication::processEvents();
            QWidget* menu = QApplication::activePopupWidget();
            ASSERT_NE(menu, nullptr);
            QTest::keyClick(menu, Qt::Key_L, Qt::NoModifier); // Legend, off
            QApplication::processEvents();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            // The keys go where the focus is: on the menu bar, the map holding no other control
            // that takes it.
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : Form3, Qt::Key_Escape);
            EXPECT_FALSE(Form3->isVisible());
        });
}

} // namespace

namespace {

// How many pixels of the image in rows [top, bottom) have exactly the colour.
int PixelsOf(const QImage& image, QRgb colour, int top, int bottom) {
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return count;
}

TEST_F(MapCharts, ExportsAndPrintsShowThePictureTheLinesAndALegendWithoutTheControls) {
    WithMap([](TChartView& charts) {
        Item("Chart_D")->trigger();
        Item("TimeSlider1")->trigger();
        ASSERT_TRUE(WaitForCharts(charts));
        ASSERT_TRUE(charts.TimeBar->isVisible());
        const QSize size = Form3->Image1->size();
        const int barTop = charts.TimeBar->geometry().top();
        const QRgb bar = charts.TimeBar->palette().color(QPalette::Window).rgb();
        // On the screen the bar covers the picture's foot...
        const QImage shown = Form3->Image1->grab().toImage().scaled(size);
        EXPECT_GT(PixelsOf(shown, bar, barTop, size.height()), size.width());
        // ... in the export it does not.
        const QString dir = QDir::tempPath() + QStringLiteral("/norvane-scene-") +
                            QString::number(QCoreApplication::applicationPid());
        QDir().mkpath(dir);
        ASSERT_TRUE(
            charts.ExportMap(dir + QStringLiteral("/map.png"), size.width(), size.height()));
        const QImage exported(dir + QStringLiteral("/map.png"));
        EXPECT_LT(PixelsOf(exported, bar, barTop, size.height()), size.width() / 20);
        // The legend names the model, the date, the elevation and what is drawn.
        const QStringList legend = charts.SceneLegend();
        ASSERT_GE(legend.size(), 2);
        EXPECT_EQ(legend[0], QStringLiteral("IGRF2025.MD, 06/15/2025, elevation 0 km"));
        EXPECT_TRUE(legend.contains(QStringLiteral("Declination D every 10°")))
            << legend.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(charts.Heading().startsWith(
            QStringLiteral("Norvane: IGRF2025.MD, 06/15/2025, elevation 0 km; Declination D")))
            << charts.Heading().toStdString();
        // The SVG names the font its text was measured with.
        ASSERT_TRUE(charts.ExportMap(dir + QStringLiteral("/map.svg"), 1440, 680));
        QFile svg(dir + QStringLiteral("/map.svg"));
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
        const QString drawing = QString::fromUtf8(svg.readAll());
        QFont measured = Form3->Image1->font();
        measured.setPixelSize(11);
        EXPECT_TRUE(drawing.contains(
            QStringLiteral("font-family=\"%1\"").arg(QFontInfo(measured).family())));
        EXPECT_TRUE(drawing.contains(QStringLiteral("Declination D every 10°")));
        // Printed into a PDF: vector lines over the picture, no photograph of the window.
        const QString pdf = dir + QStringLiteral("/map.pdf");
        ASSERT_TRUE(charts.PrintMap(pdf));
        QFile printed(pdf);
        ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
        const QByteArray bytes = printed.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF"));
        EXPECT_FALSE(bytes.contains("/DCTDecode")); // no JPEG
        EXPECT_LT(bytes.size(), 2'000'000);
        QDir(dir).removeRecursively();
    });
}

} // namespace

namespace {

// One model choice: the map's View, Lines Model and Field Details' Model name the same, which
// the lines, the charts and the poles take and the legends name; the pointer readout keeps to
// the main window's model.
TEST_F(MapCharts, OneModelChoiceForTheLinesTheChartsAndFieldDetails) {
    WithMap([](TChartView& charts) {
        QAction* igrf = nullptr;
        for (QAction* a : Form3->LinesModel1->actions())
            if (a->text() == QStringLiteral("IGRF14.shc"))
                igrf = a;
        ASSERT_NE(igrf, nullptr);
        igrf->trigger();
        Item("Chart_D")->trigger();
        Item("MagneticPoles1")->trigger();
        ASSERT_TRUE(WaitForCharts(charts));
        ASSERT_TRUE(charts.Layers());
        EXPECT_TRUE(charts.Layers()->Request.Input.FullModelPath.ends_with("/IGRF14.shc"));
        EXPECT_TRUE(charts.Legend->text().contains(
            QStringLiteral("IGRF14.shc (full degree), 06/15/2025, elevation 0 km")))
            << charts.Legend->text().toStdString();
        // A click's Field Details takes the same model.
        QTest::mouseClick(Form3->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(213, 78));
        auto* click = Form3->findChild<norvane::TMapClick*>(QStringLiteral("MapClick"));
        ASSERT_NE(click->Details(), nullptr);
        TFieldDetails* details = click->Details();
        EXPECT_EQ(details->ModelChoice->currentText(), QStringLiteral("IGRF14.shc"));
        EXPECT_EQ(details->ValueLabel(QStringLiteral("Model file"))->text(),
                  QStringLiteral("IGRF14.shc"));
        // Its Model back to the tables: the map's item and the charts follow.
        details->ModelChoice->setCurrentIndex(0);
        EXPECT_TRUE(Form3->LinesModel1->actions().first()->isChecked());
        ASSERT_TRUE(WaitForCharts(charts));
        EXPECT_TRUE(charts.Layers()->Request.Input.FullModelPath.empty());
        EXPECT_TRUE(charts.Legend->text().contains(
            QStringLiteral("IGRF2025.MD, 06/15/2025, elevation 0 km")));
        details->close();
    });
    // The main window's Field Details opens with the choice as it stands.
    EXPECT_EQ(Form1->FieldModel->File(), std::string());
}

} // namespace

namespace {

// The labels stay inside the picture, apart from each other, and clear of the time bar over its
// foot, the south geomagnetic pole's among them (near the picture's foot).
TEST_F(MapCharts, LabelsStayInsideApartAndClearOfTheTimeBar) {
    WithMap([](TChartView& charts) {
        Item("Chart_D")->trigger();
        Item("MagneticPoles1")->trigger();
        ASSERT_TRUE(WaitForCharts(charts));
        Item("TimeSlider1")->trigger(); // the same year: the same layers, the bar over them
        ASSERT_TRUE(WaitForCharts(charts));
        const int barTop = charts.TimeBar->geometry().top();
        const auto& placed = charts.PlacedLabels();
        ASSERT_FALSE(placed.empty());
        bool southGeomagnetic = false;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const QPointF at = placed[i].Position;
            EXPECT_LT(at.y() + 6, barTop) << placed[i].Text.toStdString();
            EXPECT_GT(at.x(), 8) << placed[i].Text.toStdString();
            EXPECT_LT(at.x(), charts.width() - 8) << placed[i].Text.toStdString();
            southGeomagnetic =
                southGeomagnetic || placed[i].Text.startsWith(QStringLiteral("S geomagnetic"));
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_GT((at - placed[j].Position).manhattanLength(), 8)
                    << placed[i].Text.toStdString() << " / " << placed[j].Text.toStdString();
        }
        EXPECT_TRUE(southGeomagnetic);
    });
}

} // namespace

namespace {

// The letter after the single ampersand of a menu text, lower case; none without one.
QChar Mnemonic(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// Each menu of the main window and the map, submenus among them: every item reachable by its
// own letter, no two items alike.
TEST_F(MapCharts, EveryMenuItemHasAMnemonicOfItsOwn) {
    QList<QMenu*> menus = Form1->findChildren<QMenu*>() + Form3->findChildren<QMenu*>();
    ASSERT_GE(menus.size(), 5);
    for (QMenu* menu : menus) {
        QMap<QChar, QString> taken;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || a->text().isEmpty())
                continue;
            // The official files of Lines Model are named as they are on disk.
            if (menu == Form3->LinesModel1 && a->data().toString() != QString())
                continue;
            const QChar letter = Mnemonic(a->text());
            EXPECT_FALSE(letter.isNull())
                << menu->title().toStdString() << ": " << a->text().toStdString();
            if (letter.isNull())
                continue;
            EXPECT_FALSE(taken.contains(letter))
                << menu->title().toStdString() << ": " << a->text().toStdString() << " and "
                << taken.value(letter).toStdString();
            taken.insert(letter, a->text());
        }
    }
}

} // namespace

namespace {

// With an official file chosen, the time slider runs over the years that file is meant for.
TEST_F(MapCharts, TheTimeSliderRunsOverTheChosenFilesYears) {
    WithMap([](TChartView& charts) {
        Item("Chart_I")->trigger();
        Item("TimeSlider1")->trigger();
        ASSERT_TRUE(WaitForCharts(charts));
        EXPECT_EQ(charts.Years->minimum(), 1900);
        Form1->FieldModel->Choose("WMM2025.COF");
        EXPECT_EQ(charts.Years->minimum(), 2025);
        EXPECT_EQ(charts.Years->maximum(), 2030);
        EXPECT_EQ(charts.Years->value(), 2025);
        ASSERT_TRUE(WaitForCharts(charts));
        EXPECT_TRUE(charts.Layers()->Request.Input.FullModelPath.ends_with("/WMM2025.COF"));
        Form1->FieldModel->Choose({});
        EXPECT_EQ(charts.Years->minimum(), 1900);
        ASSERT_TRUE(WaitForCharts(charts));
    });
}

} // namespace
