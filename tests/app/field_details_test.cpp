// field_details_test.cpp - File, Field Details with the real library: the item's enabled state,
// the window's values against norvane-calc's, the copied text, the warnings, the diagram's
// directions and saving it.
#include "app_test_support.h"

#include "declination_diagram.h"
#include "field_details.h"
#include "platform/mask_edit.h"
#include "run_command.h"
#include "zelkori1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using apptest::ProgramDir;
using apptest::TypeInto;
using norvane::DiagramGeometry;
using norvane::LayoutDiagram;

// What norvane-calc prints for the arguments, under the tests' regional settings.
std::string CalcOutput(const std::string& args) {
    return norvane::test::RunCommand("'" NORVANE_CALC "' " + args + " 2>&1").Out;
}

// Runs then with the modal window of type T once it is shown, or with null when none is within a
// second. Call it just before the action that opens the window.
template <class T> void WhenModal(std::function<void(T*)> then) {
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [then, tries, poll] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        const bool open = window != nullptr && window->isVisible();
        if (!open && ++*tries < 100) {
            QTimer::singleShot(10, *poll);
            return;
        }
        then(open ? window : nullptr);
        *poll = nullptr; // ends the cycle of shared pointers
    };
    QTimer::singleShot(10, *poll);
}

class FieldDetailsTest : public apptest::ProgramFixture {
  protected:
    void SetUp() override {
        if (!fs::exists(ProgramDir() / "WMM2025.MD")) {
            GTEST_SKIP() << "WMM2025.MD is not beside the test program";
        }
        ProgramFixture::SetUp();
    }

    // Types a calculation into the main window and clicks "Go!". Positions as the main window
    // takes them: degrees, minutes, hemisphere.
    void Calculate(const char* date, const char* lat, const char* latMinutes, bool south,
                   const char* lon, const char* lonMinutes, bool west, const char* elevation,
                   const char* year = "2025") {
        Form1->ComboBox1->setCurrentIndex(1); // WMM
        TypeInto(Form1->MaskEdit2, QString::fromLatin1(date));
        TypeInto(Form1->MaskEdit1, QString::fromLatin1(year));
        TypeInto(Form1->MaskEdit3, QString::fromLatin1(lat));
        TypeInto(Form1->MaskEdit4, QString::fromLatin1(latMinutes));
        TypeInto(Form1->MaskEdit5, QString::fromLatin1(lon));
        TypeInto(Form1->MaskEdit6, QString::fromLatin1(lonMinutes));
        TypeInto(Form1->MaskEdit7, QString::fromLatin1(elevation));
        QTest::mouseClick(south ? Form1->RadioButton2 : Form1->RadioButton1, Qt::LeftButton);
        QTest::mouseClick(west ? Form1->RadioButton4 : Form1->RadioButton3, Qt::LeftButton);
        ClickGo();
    }

    // Opens File, Field Details with the mouse: the window once it is shown beside the main
    // window, or null when none is within a second.
    TFieldDetails* OpenDetails() {
        Form1->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
        QMenuBar* bar = Form1->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                          bar->actionGeometry(Form1->File1->menuAction()).center());
        for (int i = 0; i < 100 && QApplication::activePopupWidget() == nullptr; ++i)
            QTest::qWait(10);
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_EQ(menu, Form1->File1);
        if (menu == nullptr)
            return nullptr;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(Form1->FieldDetails1).center());
        const auto open = [] {
            return Form1->FieldDetails != nullptr && Form1->FieldDetails->isVisible();
        };
        for (int i = 0; i < 100 && !open(); ++i)
            QTest::qWait(10);
        if (QApplication::activePopupWidget() != nullptr) // a disabled item leaves the menu open
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        return open() ? Form1->FieldDetails : nullptr;
    }

    // Opens File, Field Details and runs body while the window is open; then closes it with its
    // Close button. body gets null when no window opened within a second.
    void WithDetails(const std::function<void(TFieldDetails*)>& body) {
        TFieldDetails* details = OpenDetails();
        body(details);
        if (details != nullptr)
            QTest::mouseClick(details->CloseButton, Qt::LeftButton);
    }

    static QString Value(TFieldDetails* d, const char* caption) {
        const QLabel* label = d->ValueLabel(QString::fromUtf8(caption));
        return label != nullptr ? label->text() : QStringLiteral("(no label)");
    }
};

TEST_F(FieldDetailsTest, TheItemFollowsSeeMapAndOpensOnlyAfterASuccessfulCalculation) {
    const QList<QAction*> items = Form1->File1->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], Form1->SeeMap1);
    EXPECT_EQ(items[1], Form1->FieldDetails1);
    EXPECT_EQ(items[2], Form1->Exit1);
    EXPECT_EQ(Form1->FieldDetails1->text(), QStringLiteral("Field &Details\u2026"));
    EXPECT_FALSE(Form1->FieldDetails1->isEnabled());
    bool opened = false;
    WithDetails([&](TFieldDetails* d) { opened = d != nullptr; });
    EXPECT_FALSE(opened);

    Calculate("06152025", "45", "30", false, "73", "35", true, "0", "1990"); // no such model
    ASSERT_EQ(Messages.Shown().size(), 1u);
    EXPECT_EQ(Messages.Shown()[0].Text, QStringLiteral("Model file invalid"));
    EXPECT_FALSE(Form1->FieldDetails1->isEnabled());

    Calculate("06152025", "45", "30", false, "73", "35", true, "0");
    EXPECT_TRUE(Form1->FieldDetails1->isEnabled());
    // A failed calculation afterwards leaves the last successful one on view.
    Calculate("06152026", "10", "0", false, "10", "0", false, "0", "1990");
    EXPECT_EQ(Messages.Shown().back().Text, QStringLiteral("Model file invalid"));
    EXPECT_TRUE(Form1->FieldDetails1->isEnabled());
    WithDetails([&](TFieldDetails* d) {
        ASSERT_NE(d, nullptr);
        opened = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Field Details"));
        EXPECT_EQ(Value(d, "Date"), QStringLiteral("06/15/2025"));
        EXPECT_EQ(Value(d, "Latitude"), QStringLiteral("45\u00b030.000\u2032 N"));
        EXPECT_EQ(Value(d, "Longitude"), QStringLiteral("73\u00b035.000\u2032 W"));
        EXPECT_EQ(Value(d, "Model file"), QStringLiteral("WMM2025.MD"));
    });
    EXPECT_TRUE(opened);
}

TEST_F(FieldDetailsTest, StaysOpenBesideTheMainWindowFollowsGoAndSaysWhenTheFieldsChanged) {
    Calculate("06152025", "45", "30", false, "73", "35", true, "0");
    TFieldDetails* d = OpenDetails();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(d->FieldsNote->isVisible());
    const QString declination = Value(d, "Declination D");

    // The main window takes the keyboard and the mouse while the window stays open.
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    QTest::mouseClick(Form1->MaskEdit3, Qt::LeftButton);
    EXPECT_EQ(FocusName(), QStringLiteral("MaskEdit3"));
    TypeInto(Form1->MaskEdit3, QStringLiteral("50"));
    EXPECT_EQ(Form1->MaskEdit3->Text(), QStringLiteral("50"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->FieldsNote->isVisible());
    EXPECT_TRUE(d->FieldsNote->text().contains(QStringLiteral("press Go!")));
    EXPECT_EQ(Value(d, "Latitude"), QStringLiteral("45\u00b030.000\u2032 N"));

    ClickGo();
    EXPECT_TRUE(Messages.Shown().empty());
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(Form1->isActiveWindow());
    EXPECT_EQ(Value(d, "Latitude"), QStringLiteral("50\u00b030.000\u2032 N"));
    EXPECT_NE(Value(d, "Declination D"), declination);
    EXPECT_FALSE(d->FieldsNote->isVisible());

    // Each kind of field marks the window; putting the calculated value back clears the mark.
    const std::function<void(bool)> edits[] = {
        [](bool back) { TypeInto(Form1->MaskEdit7, QString::fromLatin1(back ? "0" : "5")); },
        [](bool back) {
            TypeInto(Form1->MaskEdit2, QString::fromLatin1(back ? "06152025" : "06162025"));
        },
        [](bool back) { Form1->ComboBox1->setCurrentIndex(back ? 1 : 0); },
        [](bool back) {
            QTest::mouseClick(back ? Form1->RadioButton4 : Form1->RadioButton3, Qt::LeftButton);
        },
    };
    for (std::size_t i = 0; i < std::size(edits); ++i) {
        SCOPED_TRACE(i);
        edits[i](false);
        EXPECT_TRUE(d->FieldsNote->isVisible());
        edits[i](true);
        EXPECT_FALSE(d->FieldsNote->isVisible());
    }

    // A failed "Go!" leaves the last result on view, with the note.
    struct Failure {
        const char* Field; // the main window's field given a bad value
        const char* Text;
        const char* Message;
    };
    const Failure failures[] = {
        {"MaskEdit1", "1990", "Model file invalid"},
        {"MaskEdit4", "61", "Value or format invalid"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.Field);
        auto* field = Form1->findChild<norvane::TMaskEdit*>(QString::fromLatin1(f.Field));
        ASSERT_NE(field, nullptr);
        const QString before = field->Text();
        TypeInto(field, QString::fromLatin1(f.Text));
        Messages.Clear();
        ClickGo();
        ASSERT_EQ(Messages.Shown().size(), 1u);
        EXPECT_EQ(Messages.Shown()[0].Text, QString::fromLatin1(f.Message));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(Value(d, "Latitude"), QStringLiteral("50\u00b030.000\u2032 N"));
        EXPECT_TRUE(d->FieldsNote->isVisible());
        TypeInto(field, before);
    }

    // Closed, it shows the last calculation when it opens again.
    QTest::mouseClick(d->CloseButton, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    TypeInto(Form1->MaskEdit3, QStringLiteral("10"));
    ClickGo();
    EXPECT_FALSE(d->isVisible());
    ASSERT_EQ(OpenDetails(), d);
    EXPECT_EQ(Value(d, "Latitude"), QStringLiteral("10\u00b030.000\u2032 N"));
    EXPECT_FALSE(d->FieldsNote->isVisible());
    QTest::mouseClick(d->CloseButton, Qt::LeftButton);
    // Opened after an edit, it shows the last calculation with the note.
    TypeInto(Form1->MaskEdit7, QStringLiteral("5"));
    ASSERT_EQ(OpenDetails(), d);
    EXPECT_EQ(Value(d, "Latitude"), QStringLiteral("10\u00b030.000\u2032 N"));
    EXPECT_TRUE(d->FieldsNote->isVisible());
    QTest::mouseClick(d->CloseButton, Qt::LeftButton);
}

TEST_F(FieldDetailsTest, ValuesEqualTheCommandLinesAndCopyTakesTheTextBlock) {
    Calculate("06152025", "45", "30", false, "73", "35.5", true, "10");
    ASSERT_TRUE(Messages.Shown().empty());
    const std::string cli =
        CalcOutput("--tables --model WMM --year 2025 --date 06/15/2025 --lat 45:30N "
                   "--lon 73:35.5W --elev 10 --elements");
    ASSERT_NE(cli.find("Declination D"), std::string::npos) << cli;
    int compared = 0;
    WithDetails([&](TFieldDetails* d) {
        ASSERT_NE(d, nullptr);
        // Every line of the listing, caption and value, is in the window.
        std::size_t start = 0;
        for (std::size_t end; (end = cli.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = cli.substr(start, end - start);
            if (line.rfind("  ", 0) != 0)
                continue; // a heading
            const std::size_t gap = line.find("  ", 2);
            const std::string caption = line.substr(2, gap - 2);
            const std::string value = line.substr(line.find_first_not_of(' ', gap));
            EXPECT_EQ(Value(d, caption.c_str()).toStdString(), value) << caption;
            ++compared;
        }
        QTest::mouseClick(d->CopyButton, Qt::LeftButton);
        const QString copied = QApplication::clipboard()->text();
        EXPECT_EQ(copied, d->Text());
        EXPECT_TRUE(copied.startsWith(QStringLiteral("Inputs\n  Date ")));
        EXPECT_TRUE(copied.contains(QStringLiteral("  Elevation               10 km\n")))
            << copied.toStdString();
        EXPECT_TRUE(
            copied.contains(QString::fromStdString(cli.substr(cli.find("Field elements")))));
        EXPECT_FALSE(d->ValueLabel(QStringLiteral("Warnings"))->styleSheet().contains("color"));
    });
    EXPECT_EQ(compared, 19);
}

TEST_F(FieldDetailsTest, WarningsStandOutAndTheDiagramPointsWhereTheAnglesSay) {
    // Near the north magnetic pole, after the model's five years.
    Calculate("06152031", "86", "30", false, "150", "0", false, "0");
    ASSERT_TRUE(Messages.Shown().empty());
    WithDetails([&](TFieldDetails* d) {
        ASSERT_NE(d, nullptr);
        const QLabel* warnings = d->ValueLabel(QStringLiteral("Warnings"));
        EXPECT_EQ(warnings->text(), QStringLiteral("compass unreliable; extrapolated"));
        EXPECT_TRUE(warnings->styleSheet().contains(QStringLiteral("color")));
        EXPECT_EQ(Value(d, "Grid zone"), QStringLiteral("UPS N"));
        // Grid north far east of true north, magnetic north far west: the arc between them
        // goes the short way, and its label is the grid declination shown in the list.
        const DiagramGeometry g = d->Diagram->Geometry();
        EXPECT_GT(g.Convergence, 90);
        EXPECT_LT(g.Declination, -90);
        EXPECT_NEAR(g.ArcSpan, g.GridDeclination, 1e-9);
        EXPECT_LT(std::fabs(g.ArcSpan), 180);
        EXPECT_TRUE(
            Value(d, "Grid declination").startsWith(QString::number(g.GridDeclination, 'f', 2)));
    });

    // Montreal: the field points west of north, the grid east of it by about a degree.
    Calculate("06152025", "45", "30", false, "73", "35", true, "0");
    WithDetails([&](TFieldDetails* d) {
        ASSERT_NE(d, nullptr);
        const DiagramGeometry g = d->Diagram->Geometry();
        EXPECT_NEAR(g.Declination, -13.69, 0.01);
        EXPECT_NEAR(g.Convergence, 1.01, 0.01);
        EXPECT_EQ(Value(d, "Declination D").left(6), QStringLiteral("-13.69"));
        EXPECT_DOUBLE_EQ(g.TrueNorthTip.x(), g.Foot.x());
        EXPECT_LT(g.TrueNorthTip.y(), g.Foot.y());
        EXPECT_LT(g.MagneticNorthTip.x(), g.Foot.x());
        EXPECT_GT(g.GridNorthTip.x(), g.Foot.x());
        EXPECT_DOUBLE_EQ(g.MagneticNorthDrawn, g.Declination);
        EXPECT_TRUE(g.NotToScale); // grid north a degree from true north is spread apart
        EXPECT_DOUBLE_EQ(g.GridNorthDrawn, norvane::kMinimumSpread);
        // The diagram scales with the window.
        const double before = g.Length;
        d->resize(d->size() + QSize(200, 200));
        QApplication::processEvents();
        EXPECT_GT(d->Diagram->Geometry().Length, before);
    });
}

// Saves through the Save Diagram dialog as a user does: picks the filter and the folder, types the
// name and the width, and clicks Save. Returns the folder the dialog opened in.
QString SaveThroughDialog(TFieldDetails* d, const QString& filter, const QString& folder,
                          const QString& name, int width = 0) {
    QString openedIn;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        ASSERT_NE(dialog, nullptr);
        openedIn = dialog->directory().absolutePath();
        // The Save button follows the name typed once the folder's listing is in.
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        dialog->setDirectory(folder);
        if (QDir(openedIn) != QDir(folder))
            loaded.wait(5000);
        dialog->selectNameFilter(filter);
        if (width > 0) {
            auto* spin = dialog->findChild<QSpinBox*>(QStringLiteral("DiagramWidth"));
            ASSERT_NE(spin, nullptr);
            apptest::TypeInto(spin->findChild<QLineEdit*>(), QString::number(width));
        }
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        apptest::TypeInto(edit, name);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        // The completion list that typing opens would take the click; the folder's listing
        // comes in the background.
        for (int tries = 0; tries < 100 && dialog->isVisible(); ++tries) {
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            if (!buttons->button(QDialogButtonBox::Save)->isEnabled()) {
                QTest::qWait(20);
                apptest::TypeInto(edit, name); // the button is set as the name changes
                continue;
            }
            QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
        }
        if (dialog->isVisible()) { // not accepted: leave it, so that the test goes on
            ADD_FAILURE() << "the dialog did not take " << name.toStdString() << " edit '"
                          << edit->text().toStdString() << "' save enabled "
                          << buttons->button(QDialogButtonBox::Save)->isEnabled();
            dialog->reject();
        }
    });
    QTest::mouseClick(d->SaveButton, Qt::LeftButton);
    return openedIn;
}

QByteArray Head(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(8) : QByteArray();
}

TEST_F(FieldDetailsTest, SaveDiagramWritesTheChosenOrTypedTypeAndSaysWhyItCannot) {
    Calculate("06152025", "45", "30", false, "73", "35", true, "0");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QDir(dir.path()).canonicalPath();
    WithDetails([&](TFieldDetails* d) {
        ASSERT_NE(d, nullptr);
        // The button asks where to save, offering every type; cancelling writes nothing.
        QStringList filters;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            ASSERT_NE(dialog, nullptr);
            filters = dialog->nameFilters();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QTest::mouseClick(d->SaveButton, Qt::LeftButton);
        EXPECT_EQ(filters, QStringList({"PNG image (*.png)", "JPEG image (*.jpg *.jpeg)",
                                        "SVG drawing (*.svg)"}));
        EXPECT_TRUE(QDir(folder).isEmpty());

        const QByteArray png("\x89PNG"), jpeg("\xFF\xD8\xFF"), svg("<?xml");
        const struct {
            const char* filter;
            const char* name;
            const char* written;
            QByteArray starts;
        } cases[] = {
            {"SVG drawing (*.svg)", "bare", "bare.svg", svg},
            {"PNG image (*.png)", "photo.jpg", "photo.jpg", jpeg},
            {"SVG drawing (*.svg)", "picture.PNG", "picture.PNG", png},
            {"JPEG image (*.jpg *.jpeg)", "plain", "plain.jpg", jpeg},
            {"PNG image (*.png)", "drawing.svg", "drawing.svg", svg},
        };
        for (const auto& c : cases) {
            // Each dialog opens in the folder of the save before.
            const QString opened = SaveThroughDialog(d, QString::fromLatin1(c.filter), folder,
                                                     QString::fromLatin1(c.name));
            EXPECT_TRUE(Messages.Shown().empty()) << c.name;
            EXPECT_TRUE(Head(folder + "/" + c.written).startsWith(c.starts)) << c.name;
            if (&c != &cases[0]) {
                EXPECT_EQ(QDir(opened).canonicalPath(), folder) << c.name;
            }
        }
        EXPECT_TRUE(QFile(folder + "/drawing.svg").open(QIODevice::ReadOnly));

        // The width typed; the height follows the shape of what the diagram holds, cropped:
        // no band of the picture a sixth of its height is empty.
        SaveThroughDialog(d, QStringLiteral("PNG image (*.png)"), folder,
                          QStringLiteral("wide.png"), 1200);
        const QImage wide(folder + "/wide.png");
        const QSize shown = d->Diagram->size().expandedTo(d->Diagram->sizeHint());
        EXPECT_EQ(wide.width(), 1200);
        EXPECT_EQ(wide.pixelColor(0, 0), QColor(Qt::white));
        int emptyRows = 0, longestEmpty = 0;
        for (int y = 0; y < wide.height(); ++y) {
            bool empty = true;
            for (int x = 0; x < wide.width() && empty; ++x)
                empty = wide.pixelColor(x, y).lightness() > 200;
            emptyRows = empty ? emptyRows + 1 : 0;
            longestEmpty = std::max(longestEmpty, emptyRows);
        }
        EXPECT_LT(longestEmpty, wide.height() / 6) << wide.height();
        // At first the width is the diagram's on the screen, in device pixels.
        EXPECT_EQ(d->DiagramPixelWidth(),
                  std::lround(shown.width() * d->Diagram->devicePixelRatioF()));

        // A type it cannot write: refused, with the reason.
        Messages.Clear();
        SaveThroughDialog(d, QStringLiteral("PNG image (*.png)"), folder,
                          QStringLiteral("notes.xyz"));
        ASSERT_EQ(Messages.Shown().size(), 1u);
        EXPECT_EQ(Messages.Shown()[0].Text,
                  QStringLiteral("Cannot write ") + folder +
                      QStringLiteral("/notes.xyz: the type .xyz cannot be written (only .png, "
                                     ".jpg, .jpeg, .svg)"));
        EXPECT_FALSE(QFile::exists(folder + "/notes.xyz"));
        // A folder that is not there: the system's reason.
        const norvane::DiagramSave lost = d->SaveDiagram(folder + "/no/such/folder/diagram.png");
        EXPECT_FALSE(lost.Written);
        EXPECT_EQ(lost.Error, QStringLiteral("No such file or directory"));
        Messages.Clear();
    });
    EXPECT_TRUE(Messages.Shown().empty());
}

TEST_F(FieldDetailsTest, ASavedDiagramIsTheOneShown) {
    Calculate("06152025", "45", "30", false, "73", "35", true, "0");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WithDetails([&](TFieldDetails* d) {
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->SaveDiagram(dir.filePath("diagram.png")).Written);
        const QImage image(dir.filePath("diagram.png"));
        const QSize shown = d->Diagram->size().expandedTo(d->Diagram->sizeHint());
        EXPECT_EQ(image.width(), d->DiagramPixelWidth());
        // Black lines on white, cropped: the picture is no taller than the diagram shown.
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
        EXPECT_LT(static_cast<double>(image.height()) / image.width(),
                  static_cast<double>(shown.height()) / shown.width());
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += image.pixelColor(x, y).lightness() < 100;
        EXPECT_GT(dark, image.height());

        ASSERT_TRUE(d->SaveDiagram(dir.filePath("diagram.svg")).Written);
        QFile file(dir.filePath("diagram.svg"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        EXPECT_TRUE(svg.contains("<svg"));
        EXPECT_TRUE(svg.contains(">GN<"));
        EXPECT_TRUE(svg.contains(">not to scale<"));
        // Titled with the place, the date, the elevation and the model.
        EXPECT_TRUE(svg.contains(
            QStringLiteral(">Declination diagram, 45\u00b030.000\u2032 N, 73\u00b035.000\u2032 W<")
                .toUtf8()))
            << svg.toStdString().substr(0, 3000);
        EXPECT_TRUE(svg.contains(">06/15/2025, elevation 0 km, WMM2025.MD<"));
    });
}

// The diagram's directions from the angles alone.
struct LayoutCase {
    double Declination, Convergence;
    double MagneticDrawn, GridDrawn;
    bool NotToScale;
};

// The model choice: an official file at its full degree shows the command line's values for it,
// each of the seven with its uncertainty beside it; "As the main window" shows the .MD call again.
TEST_F(FieldDetailsTest, AFullModelShowsItsValuesWithTheirUncertainty) {
    if (!fs::exists(ProgramDir() / "WMMHR2025.COF")) {
        GTEST_SKIP() << "WMMHR2025.COF is not beside the test program";
    }
    Calculate("06152025", "45", "30", false, "73", "35.5", true, "10");
    ASSERT_TRUE(Messages.Shown().empty());
    const std::string cli = CalcOutput("--coefficients WMMHR2025.COF --date 2025-06-15 --lat "
                                       "45:30N --lon 73:35.5W --elev 10 --elements");
    const auto cliValue = [&](const std::string& caption) {
        const std::size_t at = cli.find("  " + caption + "  ");
        if (at == std::string::npos)
            return std::string("(not in the listing)");
        const std::size_t start = cli.find_first_not_of(' ', at + 2 + caption.size());
        return cli.substr(start, cli.find('\n', start) - start);
    };
    WithDetails([&](TFieldDetails* d) {
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->ModelChoice->currentText(), QStringLiteral("As the main window"));
        const QString mdDeclination = Value(d, "Declination D");
        EXPECT_FALSE(mdDeclination.contains(QStringLiteral("\u00b1")));
        EXPECT_EQ(d->ValueLabel(QStringLiteral("Full model")), nullptr);
        // The library's tables publish no error model: a line says so under the seven.
        EXPECT_EQ(Value(d, "Uncertainty (1\u03c3)"),
                  QStringLiteral("none published with this model"));

        d->ModelChoice->setFocus();
        QTest::keyClick(d->ModelChoice, Qt::Key_End); // the last: WMMHR2025.COF
        ASSERT_EQ(d->ModelChoice->currentText(), QStringLiteral("WMMHR2025.COF"));
        EXPECT_EQ(Value(d, "Full model"),
                  QStringLiteral("WMMHR-2025 (WMMHR2025.COF, epoch 2025.0)"));
        // The inputs name the file the values come from.
        EXPECT_EQ(Value(d, "Model file"), QStringLiteral("WMMHR2025.COF"));
        EXPECT_EQ(d->ValueLabel(QStringLiteral("Uncertainty (1\u03c3)")), nullptr);
        for (const char* caption : {"Declination D", "Inclination I", "North component X",
                                    "Total intensity F", "dZ/dt", "Grid declination"}) {
            const QString shown = Value(d, caption);
            EXPECT_TRUE(shown.startsWith(QString::fromStdString(cliValue(caption))))
                << caption << ": " << shown.toStdString() << " / " << cliValue(caption);
        }
        EXPECT_TRUE(Value(d, "Declination D").contains(QStringLiteral("\u00b1 0.")))
            << Value(d, "Declination D").toStdString();
        EXPECT_TRUE(Value(d, "North component X").endsWith(QStringLiteral("\u00b1 135 nT")));
        EXPECT_FALSE(Value(d, "dZ/dt").contains(QStringLiteral("\u00b1")));
        EXPECT_TRUE(d->Text().contains(QStringLiteral("Full model")));

        // IGRF-14 has no error model.
        const int igrf = d->ModelChoice->findText(QStringLiteral("IGRF14.shc"));
        ASSERT_GT(igrf, 0);
        d->ModelChoice->setCurrentIndex(igrf);
        EXPECT_EQ(Value(d, "Model file"), QStringLiteral("IGRF14.shc"));
        EXPECT_FALSE(Value(d, "Declination D").contains(QStringLiteral("\u00b1")));
        EXPECT_EQ(Value(d, "Uncertainty (1\u03c3)"),
                  QStringLiteral("none published with this model"));
        // Grid variation is defined only poleward of 55 degrees.
        EXPECT_EQ(Value(d, "Grid variation GV"),
                  QStringLiteral("not defined between 55\u00b0 S and 55\u00b0 N"));

        QTest::keyClick(d->ModelChoice, Qt::Key_Home);
        EXPECT_EQ(Value(d, "Model file"), QStringLiteral("WMM2025.MD"));
        EXPECT_EQ(Value(d, "Declination D"), mdDeclination);
        EXPECT_EQ(d->ValueLabel(QStringLiteral("Full model")), nullptr);
    });
    EXPECT_TRUE(Messages.Shown().empty());
}

TEST(DeclinationDiagramTest, SmallAnglesSpreadInTheirOrderLargeOnesDrawnTrue) {
    const LayoutCase cases[] = {
        {20, -10, 20, -10, false},
        {-14, 9, -14, 9, false},
        {0.5, 0.2, 16, 8, true},
        {-3, 2, -8, 8, true},
        {12, 10, 18, 10, true},
        {-0.1, -20, -8, -20, true},
        // No convergence to show (0°00′): grid north on true north, whatever the declination.
        {0, 0, 8, 0, true},
        {5, 0, 8, 0, true},
        {-5, 0, -8, 0, true},
        {-30, 0.004, -30, 0, false},
        {12, -0.008, 12, 0, false},
        {-0.1, 0.009, -8, 8, true},
        {-176.3, 3.7, -176.3, 8, true},
        {-176.3, 60, -176.3, 60, false},
    };
    for (const LayoutCase& c : cases) {
        const DiagramGeometry g = LayoutDiagram(c.Declination, c.Convergence, QSizeF(300, 300));
        SCOPED_TRACE(testing::Message() << c.Declination << " " << c.Convergence);
        EXPECT_DOUBLE_EQ(g.MagneticNorthDrawn, c.MagneticDrawn);
        EXPECT_DOUBLE_EQ(g.GridNorthDrawn, c.GridDrawn);
        EXPECT_EQ(g.NotToScale, c.NotToScale);
        // The tips lie where the drawn directions point, all inside the area.
        const QPointF m = norvane::Towards(g.Foot, g.MagneticNorthDrawn, g.Length);
        EXPECT_NEAR(g.MagneticNorthTip.x(), m.x(), 1e-9);
        EXPECT_NEAR(g.MagneticNorthTip.y(), m.y(), 1e-9);
        for (const QPointF p : {g.TrueNorthTip, g.GridNorthTip, g.MagneticNorthTip, g.Foot}) {
            EXPECT_TRUE(QRectF(0, 0, 300, 300).contains(p)) << p.x() << "," << p.y();
        }
    }
}

} // namespace

namespace {

// On a screen with room beside the main window (the tests' large offscreen screen, run as
// FieldDetailsTest.*.large_screen), the window opens beside it, never over it, as a window of
// its own on the desktop (not the main window's transient, which a desktop minimises with it).
TEST_F(FieldDetailsTest, OpensBesideTheMainWindowNeverOverItAsAWindowOfItsOwn) {
    const QRect screen = Form1->screen()->availableGeometry();
    Form1->move(screen.left() + 40, screen.top() + 60);
    Calculate("06152025", "45", "30", false, "73", "35", true, "0");
    TFieldDetails* d = OpenDetails();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->windowHandle(), nullptr);
    EXPECT_EQ(d->windowHandle()->transientParent(), nullptr);
    if (screen.width() < 1600)
        GTEST_SKIP() << "the screen has no room beside the main window";
    EXPECT_FALSE(d->frameGeometry().intersects(Form1->frameGeometry()))
        << d->frameGeometry().x() << "," << d->frameGeometry().y();
    EXPECT_TRUE(screen.contains(d->frameGeometry()));
    EXPECT_EQ(d->screen(), Form1->screen());
}

} // namespace
