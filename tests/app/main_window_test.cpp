// main_window_test.cpp - the main window driven by keys and clicks, over a recording stand-in
// library.
#include "app_test_support.h"
#include "fake_zelkorc.h"

#include "platform/mask_edit.h"
#include "platform/program_settings.h"
#include "real48.h"
#include "zelkori1.h"
#include "zelkori2.h"
#include "zelkori3.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace {

using apptest::TypeInto;
using norvane::Store;
using norvane::Widen;

const QString InvalidInput = QStringLiteral("Value or format invalid");

class MainWindow : public apptest::ProgramFixture {
  protected:
    void SetUp() override {
        fakelib::Reset();
        ProgramFixture::SetUp();
    }

    QList<QLabel*> ResultLabels() const {
        return {Form1->Label9,  Form1->Label10, Form1->Label11, Form1->Label12,
                Form1->Label13, Form1->Label14, Form1->Label15};
    }
    QStringList ResultTexts() const {
        QStringList texts;
        for (const QLabel* label : ResultLabels()) {
            texts << label->text();
        }
        return texts;
    }
    // One message box of the error kind, as the user saw it.
    void ExpectOneError(const QString& text) {
        ASSERT_EQ(Messages.Shown().size(), 1u);
        const apptest::ShownMessage& m = Messages.Shown()[0];
        EXPECT_EQ(m.Caption, QStringLiteral("Error"));
        EXPECT_EQ(m.Text, text);
        EXPECT_EQ(m.Icon, QMessageBox::Critical);
        EXPECT_EQ(m.ButtonCount, 1);
    }
};

TEST_F(MainWindow, StartsWithTodayTheSnappedYearAndTheDefaults) {
    const QDate today = QDate::currentDate();
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Norvane"));
    EXPECT_EQ(Form1->MaskEdit2->Text(), today.toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(norvane::ProgramSettings().ShortDateFormat, "MM/dd/yyyy");
    EXPECT_EQ(Form1->MaskEdit1->Text(), QString::number(today.year() / 5 * 5));
    EXPECT_EQ(ModelYear, today.year() / 5 * 5);
    EXPECT_EQ(Form1->MaskEdit3->Text(), QStringLiteral("00"));
    EXPECT_EQ(Form1->MaskEdit4->Text(), QStringLiteral("000.00")); // six of "000.000"
    EXPECT_EQ(Form1->MaskEdit5->Text(), QStringLiteral("000"));
    EXPECT_EQ(Form1->MaskEdit6->Text(), Form1->MaskEdit4->Text());
    EXPECT_EQ(Form1->MaskEdit7->Text(), QStringLiteral("000"));
    EXPECT_EQ(Form1->ComboBox1->currentText(), QStringLiteral("IGRF"));
    EXPECT_TRUE(Form1->RadioButton1->isChecked());
    EXPECT_TRUE(Form1->RadioButton3->isChecked());
    EXPECT_EQ(FocusName(), QStringLiteral("MaskEdit3"));
    EXPECT_EQ(Form1->centralWidget()->size(), QSize(491, 260));
    for (const QLabel* label : ResultLabels()) {
        EXPECT_EQ(label->text(), QString(13, QLatin1Char(' ')));
    }
    EXPECT_TRUE(Messages.Shown().empty()); // the refused focus move at creation stays silent
    EXPECT_FALSE(AboutBox->isVisible());
    EXPECT_FALSE(Form3->isVisible());
}

TEST(MainIcon, IsOne32By32PictureInSixteenColours) {
    const QImage icon(QStringLiteral(":/MAINICON.xpm"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            colours.insert(icon.pixel(x, y));
        }
    }
    EXPECT_LE(colours.size(), 16);
}

TEST_F(MainWindow, TabMovesThroughTheFieldsInTheDesignedOrder) {
    Form1->MaskEdit2->setFocus();
    QStringList visited{FocusName()};
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << FocusName();
    }
    // Of each hemisphere pair, the selected button takes the focus.
    EXPECT_EQ(visited, QStringList({"MaskEdit2", "ComboBox1", "MaskEdit1", "MaskEdit3", "MaskEdit4",
                                    "RadioButton1", "MaskEdit5", "MaskEdit6", "RadioButton3",
                                    "MaskEdit7", "Button1"}));
}

TEST_F(MainWindow, MenuCarriesItsCommandsWithMnemonics) {
    EXPECT_EQ(Form1->File1->title(), QStringLiteral("&File"));
    EXPECT_EQ(Form1->SeeMap1->text(), QStringLiteral("See &Map"));
    EXPECT_EQ(Form1->Exit1->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(Form1->Help1->title(), QStringLiteral("&Help"));
    EXPECT_EQ(Form1->About1->text(), QStringLiteral("&About"));
}

// One input check, run by clicking "Go!": either the library is called with the unsigned
// position, or the one message appears with the focus on the field to correct.
struct CheckCase {
    const char* Name;
    const char* Date; // nullptr keeps today's date
    const char* LatDegrees;
    const char* LatMinutes;
    const char* LonDegrees;
    const char* LonMinutes;
    const char* FailingField; // nullptr when the check passes
    long double Latitude;
    long double Longitude;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.Name;
}

class InputCheck : public MainWindow, public testing::WithParamInterface<CheckCase> {};

TEST_P(InputCheck, StopsAtTheFirstBadFieldOrPassesThePosition) {
    const CheckCase& c = GetParam();
    if (c.Date) {
        TypeInto(Form1->MaskEdit2, QString::fromLatin1(c.Date));
    }
    TypeInto(Form1->MaskEdit3, QString::fromLatin1(c.LatDegrees));
    TypeInto(Form1->MaskEdit4, QString::fromLatin1(c.LatMinutes));
    TypeInto(Form1->MaskEdit5, QString::fromLatin1(c.LonDegrees));
    TypeInto(Form1->MaskEdit6, QString::fromLatin1(c.LonMinutes));
    ClickGo();
    if (c.FailingField) {
        ExpectOneError(InvalidInput);
        EXPECT_EQ(FocusName(), QLatin1String(c.FailingField));
        EXPECT_TRUE(fakelib::Calls().empty());
        return;
    }
    EXPECT_TRUE(Messages.Shown().empty());
    ASSERT_EQ(fakelib::Calls().size(), 1u);
    // The values cross as Real48: degrees + minutes / 60 rounded to the 48-bit real.
    EXPECT_EQ(fakelib::Calls()[0].Latitude, Widen(Store(c.Latitude)));
    EXPECT_EQ(fakelib::Calls()[0].Longitude, Widen(Store(c.Longitude)));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, InputCheck,
    testing::Values(
        CheckCase{"defaults", nullptr, "00", "000.00", "000", "000.00", nullptr, 0, 0},
        CheckCase{"lat_90_0", nullptr, "90", "0", "0", "0", nullptr, 90, 0},
        CheckCase{"lat_90_0p5", nullptr, "90", "0.5", "0", "0", "MaskEdit4", 0, 0},
        CheckCase{"lat_91", nullptr, "91", "0", "0", "0", "MaskEdit3", 0, 0},
        CheckCase{"lat_45_60", nullptr, "45", "60", "0", "0", nullptr, 46, 0},
        CheckCase{"lat_45_60p5", nullptr, "45", "60.5", "0", "0", "MaskEdit4", 0, 0},
        CheckCase{"lat_45_20", nullptr, "45", "20", "0", "0", nullptr, 45 + 20 / 60.0L, 0},
        CheckCase{"lon_180_0", nullptr, "0", "0", "180", "0", nullptr, 0, 180},
        CheckCase{"lon_179_60", nullptr, "0", "0", "179", "60", nullptr, 0, 180},
        CheckCase{"lon_180_0p1", nullptr, "0", "0", "180", "0.1", "MaskEdit6", 0, 0},
        CheckCase{"lon_181", nullptr, "0", "0", "181", "0", "MaskEdit5", 0, 0},
        CheckCase{"minutes_negative", nullptr, "10", "-1", "0", "0", "MaskEdit4", 0, 0},
        CheckCase{"minutes_letters", nullptr, "10", "abc", "0", "0", "MaskEdit4", 0, 0},
        CheckCase{"minutes_comma", nullptr, "10", "0,5", "0", "0", "MaskEdit4", 0, 0},
        CheckCase{"lon_minutes_comma", nullptr, "0", "0", "10", "1,5", "MaskEdit6", 0, 0},
        CheckCase{"minutes_exponent", nullptr, "10", "3e1", "0", "0", nullptr, 10.5L, 0},
        CheckCase{"empty_lat_degrees", nullptr, "", "0", "0", "0", "MaskEdit3", 0, 0},
        CheckCase{"empty_lon_degrees", nullptr, "0", "0", "", "0", "MaskEdit5", 0, 0},
        CheckCase{"empty_minutes", nullptr, "0", "", "0", "0", "MaskEdit4", 0, 0},
        CheckCase{"one_digit_first", nullptr, "5", "0", "7", "0", nullptr, 5, 7},
        CheckCase{"empty_date_first", "", "91", "abc", "999", "x", "MaskEdit2", 0, 0},
        CheckCase{"no_30_february", "02302024", "0", "0", "0", "0", "MaskEdit2", 0, 0},
        CheckCase{"29_february_leap", "02292024", "0", "0", "0", "0", nullptr, 0, 0},
        CheckCase{"first_of_several", nullptr, "10", "abc", "999", "x", "MaskEdit4", 0, 0}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.Name); });

TEST_F(MainWindow, DegreeFieldWithItsDigitInTheSecondPositionPasses) {
    TypeInto(Form1->MaskEdit3, QString());
    Form1->MaskEdit3->setCursorPosition(1);
    QTest::keyClicks(Form1->MaskEdit3, QStringLiteral("5"));
    ASSERT_EQ(Form1->MaskEdit3->Text(), QStringLiteral(" 5"));
    ClickGo();
    EXPECT_TRUE(Messages.Shown().empty());
    ASSERT_EQ(fakelib::Calls().size(), 1u);
    EXPECT_EQ(fakelib::Calls()[0].Latitude, 5);
}

// Enter (or the keypad's Enter) on the focused Go! presses it, as Space does.
TEST_F(MainWindow, EnterOnTheFocusedGoPressesIt) {
    TypeInto(Form1->MaskEdit3, QStringLiteral("12"));
    Form1->Button1->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Form1->Button1->hasFocus());
    QTest::keyClick(Form1->Button1, Qt::Key_Return);
    ASSERT_EQ(fakelib::Calls().size(), 1u);
    EXPECT_EQ(fakelib::Calls()[0].Latitude, 12);
    QTest::keyClick(Form1->Button1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(fakelib::Calls().size(), 2u);
    // With a modifier it is no press.
    QTest::keyClick(Form1->Button1, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(fakelib::Calls().size(), 2u);
    EXPECT_TRUE(Messages.Shown().empty());
}

TEST_F(MainWindow, HemisphereButtonsSignThePositionOnEveryClickAlike) {
    TypeInto(Form1->MaskEdit3, QStringLiteral("12"));
    TypeInto(Form1->MaskEdit5, QStringLiteral("34"));
    QTest::mouseClick(Form1->RadioButton2, Qt::LeftButton);
    QTest::mouseClick(Form1->RadioButton4, Qt::LeftButton);
    EXPECT_FALSE(Form1->RadioButton1->isChecked());
    EXPECT_FALSE(Form1->RadioButton3->isChecked());
    ClickGo();
    ClickGo();
    ASSERT_EQ(fakelib::Calls().size(), 2u);
    for (const fakelib::Call& call : fakelib::Calls()) {
        EXPECT_EQ(call.Latitude, -12);
        EXPECT_EQ(call.Longitude, -34);
    }
    QTest::mouseClick(Form1->RadioButton1, Qt::LeftButton);
    ClickGo();
    EXPECT_EQ(fakelib::Calls().back().Latitude, 12);
    EXPECT_EQ(fakelib::Calls().back().Longitude, -34);
}

TEST_F(MainWindow, BuildsTheModelPathBesideTheProgramAndPassesDateAndElevation) {
    const std::string programDir =
        std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
    TypeInto(Form1->MaskEdit2, QStringLiteral("06151996"));
    TypeInto(Form1->MaskEdit1, QStringLiteral("1996"));
    TypeInto(Form1->MaskEdit7, QStringLiteral("123"));
    ClickGo();
    ASSERT_EQ(fakelib::Calls().size(), 1u);
    EXPECT_EQ(fakelib::Calls()[0].ModelPath, programDir + "IGRF1995.MD");
    EXPECT_EQ(fakelib::Calls()[0].DateText, "06/15/1996");
    EXPECT_EQ(fakelib::Calls()[0].Elevation, 123);
    EXPECT_EQ(std::string(ModelArg.Text), programDir + "IGRF1995.MD");
    EXPECT_EQ(std::string(DateArg.Text), "06/15/1996");

    // The other model, and a year of three digits typed after the snap, are used as they stand.
    Form1->ComboBox1->setFocus();
    QTest::keyClick(Form1->ComboBox1, Qt::Key_Down);
    ASSERT_EQ(Form1->ComboBox1->currentText(), QStringLiteral("WMM"));
    Form1->MaskEdit1->setFocus();
    Form1->MaskEdit1->setCursorPosition(4);
    QTest::keyClick(Form1->MaskEdit1, Qt::Key_Backspace);
    ASSERT_EQ(Form1->MaskEdit1->Text(), QStringLiteral("199"));
    EXPECT_EQ(FocusName(), QStringLiteral("MaskEdit1"));
    ClickGo();
    EXPECT_EQ(fakelib::Calls().back().ModelPath, programDir + "WMM199.MD");
}

TEST_F(MainWindow, ElevationsOfZeroAreValid) {
    for (const char* text : {"0", "000", " 7"}) {
        TypeInto(Form1->MaskEdit7, QString::fromLatin1(text));
        ClickGo();
    }
    EXPECT_TRUE(Messages.Shown().empty());
    ASSERT_EQ(fakelib::Calls().size(), 3u);
    EXPECT_EQ(fakelib::Calls()[1].Elevation, 0);
}

TEST_F(MainWindow, EmptyElevationGoesToTheGeneralErrorReport) {
    fakelib::NextResult() = fakelib::MakeResult('0', 3.46L, 1);
    ClickGo();
    const QStringList before = ResultTexts();
    TypeInto(Form1->MaskEdit7, QString());
    TypeInto(Form1->MaskEdit3, QStringLiteral("12"));
    QTest::mouseClick(Form1->RadioButton2, Qt::LeftButton);
    Messages.Clear();
    ClickGo();
    ASSERT_EQ(Messages.Shown().size(), 1u);
    EXPECT_EQ(Messages.Shown()[0].Caption, QStringLiteral("Norvane"));
    EXPECT_EQ(Messages.Shown()[0].Text, QStringLiteral("'' is not a valid integer value."));
    EXPECT_EQ(Messages.Shown()[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(fakelib::Calls().size(), 1u); // no second call
    EXPECT_EQ(ResultTexts(), before);
    EXPECT_LT(Widen(Latitude), 0); // the sign was applied before the conversion failed
    // The program carries on: the next click with an elevation works again.
    TypeInto(Form1->MaskEdit7, QStringLiteral("5"));
    ClickGo();
    EXPECT_EQ(fakelib::Calls().size(), 2u);
}

TEST_F(MainWindow, EveryWindowAndMessageBoxShowsExactlyItsOwnCaption) {
    TypeInto(Form1->MaskEdit3, QStringLiteral("91"));
    ClickGo(); // the input message
    TypeInto(Form1->MaskEdit3, QStringLiteral("45"));
    fakelib::NextResult() = fakelib::MakeResult('1', 0, 0);
    ClickGo(); // a library status
    TypeInto(Form1->MaskEdit7, QString());
    ClickGo(); // the general error report
    ASSERT_EQ(Messages.Shown().size(), 3u);
    const struct {
        const char* What;
        QString TitleBar;
        const char* Expected;
    } cases[] = {
        {"main window", apptest::TitleBarText(Form1->windowTitle()), "Norvane"},
        {"About box", apptest::TitleBarText(AboutBox->windowTitle()), "About Norvane"},
        {"map window", apptest::TitleBarText(Form3->windowTitle()), "Norvane"},
        {"input message", Messages.Shown()[0].TitleBar, "Error"},
        {"library status", Messages.Shown()[1].TitleBar, "Error"},
        {"general error report", Messages.Shown()[2].TitleBar, "Norvane"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.TitleBar, QLatin1String(c.Expected)) << c.What;
    }
}

// Rows of column x in the rendering of box that differ from the window background: the frame's
// lines where x lies left of the caption and of every control.
QList<int> FrameRows(QGroupBox* box, int x) {
    const QImage image = box->grab().toImage();
    const QRgb background = box->palette().color(QPalette::Window).rgb();
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) != background) {
            rows << y;
        }
    }
    return rows;
}

// Run once for each sans-serif the system may give (tests/app/CMakeLists.txt points fontconfig at
// each in turn, naming it in NORVANE_TEST_FONT); skipped where that font is not installed.
TEST_F(MainWindow, ResultValuesSitInsideTheirFramesInTheDesignedBoxes) {
    if (const char* wanted = std::getenv("NORVANE_TEST_FONT")) {
        const QString family = QFontInfo(Form1->Label9->font()).family();
        if (!family.startsWith(QLatin1String(wanted)))
            GTEST_SKIP() << wanted << " is not installed (the font is " << family.toStdString()
                         << ")";
    }
    const struct {
        const char* what;
        long double variation, component;
        bool designed; // at the designed place and size
    } cases[] = {
        {"the widest values of a date within the models", -179.96L, -65432.1L, true},
        {"12/31/9999, far beyond the models", -179.96L, -1026010.5L, false},
    };
    QGroupBox* const boxes[] = {Form1->GroupBox4, Form1->GroupBox5, Form1->GroupBox6,
                                Form1->GroupBox7, Form1->GroupBox8, Form1->GroupBox9,
                                Form1->GroupBox10};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fakelib::NextResult() = fakelib::MakeResult('0', c.variation, c.component);
        ClickGo();
        const QList<QLabel*> labels = ResultLabels();
        for (int i = 0; i < 7; ++i) {
            QGroupBox* box = boxes[i];
            const QLabel* label = labels[i];
            SCOPED_TRACE(box->title().toStdString() + " " + label->text().toStdString());
            EXPECT_EQ(box->size(), QSize(73, 34));
            // The digits stand on the designed baseline.
            EXPECT_EQ(label->y() + label->fontMetrics().ascent(), 28);
            if (c.designed || i == 0) {
                EXPECT_EQ(label->x(), 8);
                EXPECT_EQ(label->font().pixelSize(), 13);
            }
            const QRect text = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                                   label->fontMetrics().size(0, label->text()),
                                                   label->contentsRect())
                                   .translated(label->pos());
            EXPECT_TRUE(label->geometry().contains(text));
            EXPECT_TRUE(box->contentsRect().contains(text))
                << "text " << text.y() << ".." << text.bottom() << " x " << text.x() << ".."
                << text.right() << ", contents " << box->contentsRect().y() << ".."
                << box->contentsRect().bottom() << " x " << box->contentsRect().x() << ".."
                << box->contentsRect().right();
            // As drawn: the frame's top line above the text, its bottom line below, none across
            // it.
            const QList<int> rows = FrameRows(box, 2);
            ASSERT_FALSE(rows.isEmpty());
            EXPECT_LT(rows.front(), text.top());
            EXPECT_GT(rows.back(), text.bottom());
            for (int y : rows) {
                EXPECT_FALSE(y >= text.top() && y <= text.bottom()) << "a frame line in row " << y;
            }
        }
    }
}

// The seven labels after a successful call with the given variation and components.
struct FormatCase {
    long double Variation;
    long double Component;
    const char* VariationText;
    const char* ComponentText;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << static_cast<double>(c.Variation) << " / " << static_cast<double>(c.Component);
}

class ResultDisplay : public MainWindow, public testing::WithParamInterface<FormatCase> {};

TEST_P(ResultDisplay, WritesVariationWithItsMarkAndTheSixComponents) {
    const FormatCase& c = GetParam();
    fakelib::NextResult() = fakelib::MakeResult('0', c.Variation, c.Component);
    ClickGo();
    EXPECT_TRUE(Messages.Shown().empty());
    const QStringList texts = ResultTexts();
    EXPECT_EQ(texts[0], QLatin1String(c.VariationText));
    for (int i = 1; i < 7; ++i) {
        EXPECT_EQ(texts[i], QLatin1String(c.ComponentText)) << "label " << i + 9;
    }
    // Each label sizes itself to its text.
    EXPECT_EQ(Form1->Label9->size(), Form1->Label9->sizeHint());
}

INSTANTIATE_TEST_SUITE_P(Patterns, ResultDisplay,
                         testing::Values(FormatCase{3.46L, 456.75L, "3.5 E", "456.8"},
                                         FormatCase{-3.46L, -2.25L, "3.5 W", "-2.3"},
                                         FormatCase{-0.04L, -0.04L, "0.0 W", "0.0"},
                                         FormatCase{0, -345.68L, "0.0 E", "-345.7"},
                                         FormatCase{-179.96L, 2.25L, "180.0 W", "2.3"},
                                         FormatCase{12, 1234567.25L, "12.0 E", "1234567.3"}));

class CommaSetting : public MainWindow {
  protected:
    void AdjustSettings() override { norvane::ProgramSettings().DecimalSeparator = ','; }
};

TEST_F(CommaSetting, WritesAndReadsTheRegionalDecimalSeparator) {
    EXPECT_EQ(Form1->MaskEdit4->Text(), QStringLiteral("000,00"));
    fakelib::NextResult() = fakelib::MakeResult('0', 3.46L, -12345.67L);
    TypeInto(Form1->MaskEdit4, QStringLiteral("7,5"));
    ClickGo();
    EXPECT_TRUE(Messages.Shown().empty());
    EXPECT_EQ(Form1->Label9->text(), QStringLiteral("3,5 E"));
    EXPECT_EQ(Form1->Label10->text(), QStringLiteral("-12345,7"));
    ASSERT_EQ(fakelib::Calls().size(), 1u);
    EXPECT_EQ(fakelib::Calls()[0].Latitude, Widen(Store(7.5L / 60)));

    TypeInto(Form1->MaskEdit4, QStringLiteral("7.5"));
    ClickGo();
    ExpectOneError(InvalidInput);
    EXPECT_EQ(FocusName(), QStringLiteral("MaskEdit4"));
}

// A failed status shows its message and leaves the previous result on view.
struct StatusCase {
    char Status;
    const char* Message; // nullptr: nothing is shown
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << "status " << c.Status;
}

class FailedStatus : public MainWindow, public testing::WithParamInterface<StatusCase> {};

TEST_P(FailedStatus, ShowsItsMessageAndKeepsTheLabels) {
    fakelib::NextResult() = fakelib::MakeResult('0', -3.46L, 456.75L);
    ClickGo();
    const QStringList shown = ResultTexts();
    ASSERT_EQ(shown[0], QStringLiteral("3.5 W"));

    fakelib::NextResult() = fakelib::MakeResult(GetParam().Status, 99, 99);
    ClickGo();
    if (GetParam().Message) {
        ExpectOneError(QLatin1String(GetParam().Message));
    } else {
        EXPECT_TRUE(Messages.Shown().empty());
    }
    EXPECT_EQ(ResultTexts(), shown);
    EXPECT_EQ(FieldRes.Status, GetParam().Status); // the failed record is kept whole
}

INSTANTIATE_TEST_SUITE_P(Statuses, FailedStatus,
                         testing::Values(StatusCase{'1', "Model file invalid"},
                                         StatusCase{'2', "Data error"},
                                         StatusCase{'3', "Data error"},
                                         StatusCase{'9', "Data error"}, StatusCase{'/', nullptr}));

// The year field snaps a four-digit year to a multiple of 5 and moves on to "Go!".
struct YearCase {
    const char* Typed;
    const char* Shown;
    bool FocusOnGo;
};

void PrintTo(const YearCase& c, std::ostream* os) {
    *os << "'" << c.Typed << "'";
}

class YearRule : public MainWindow, public testing::WithParamInterface<YearCase> {};

TEST_P(YearRule, SnapsFourDigitYearsAndMovesTheFocus) {
    const YearCase& c = GetParam();
    TypeInto(Form1->MaskEdit1, QString::fromLatin1(c.Typed));
    EXPECT_EQ(Form1->MaskEdit1->Text(), QLatin1String(c.Shown));
    EXPECT_EQ(FocusName(), c.FocusOnGo ? QStringLiteral("Button1") : QStringLiteral("MaskEdit1"));
    if (c.FocusOnGo) {
        EXPECT_EQ(QString::number(ModelYear), QLatin1String(c.Shown));
    }
    EXPECT_TRUE(Messages.Shown().empty());
    // The handler is attached again: a further four-digit year snaps as well.
    TypeInto(Form1->MaskEdit1, QStringLiteral("2004"));
    EXPECT_EQ(Form1->MaskEdit1->Text(), QStringLiteral("2000"));
}

INSTANTIATE_TEST_SUITE_P(Years, YearRule,
                         testing::Values(YearCase{"1996", "1995", true},
                                         YearCase{"2000", "2000", true},
                                         YearCase{"1004", "1000", true},
                                         YearCase{"9999", "9995", true},
                                         YearCase{"999", "999", false},
                                         YearCase{"0995", "0995", false}, YearCase{"", "", false}));

// Closes the modal window that is about to open, and tells whether it was the expected one.
void CloseModalSoon(QWidget* expected, bool* wasShown) {
    QTimer::singleShot(0, [expected, wasShown] {
        *wasShown = QApplication::activeModalWidget() == expected && expected->isVisible();
        expected->close();
    });
}

TEST_F(MainWindow, SeeMapChecksTheInputFirst) {
    TypeInto(Form1->MaskEdit3, QStringLiteral("91"));
    Form1->SeeMap1->trigger();
    ExpectOneError(InvalidInput);
    EXPECT_EQ(FocusName(), QStringLiteral("MaskEdit3"));
    EXPECT_FALSE(Form3->isVisible());

    Messages.Clear();
    TypeInto(Form1->MaskEdit3, QStringLiteral("45"));
    QTest::mouseClick(Form1->RadioButton2, Qt::LeftButton);
    bool shown = false;
    CloseModalSoon(Form3, &shown);
    Form1->SeeMap1->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Messages.Shown().empty());
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(Widen(Latitude), 45); // See Map applies no hemisphere sign
}

TEST_F(MainWindow, AboutShowsTheAboutBoxModally) {
    bool shown = false;
    CloseModalSoon(AboutBox, &shown);
    Form1->About1->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Form1->isVisible());
}

TEST_F(MainWindow, ExitClosesTheMainWindowWithoutAQuestion) {
    Form1->Exit1->trigger();
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_TRUE(Messages.Shown().empty());
}

// Start-up with other regional settings: the date field follows the normalised format.
struct DateSettingCase {
    const char* ShortDate;
    char Separator;
    const char* QtFormat; // today's date as the field should show it
    const char* EmptyShown;
};

void PrintTo(const DateSettingCase& c, std::ostream* os) {
    *os << c.ShortDate;
}

class DateSetting : public MainWindow, public testing::WithParamInterface<DateSettingCase> {
  protected:
    void AdjustSettings() override {
        norvane::ProgramSettings().ShortDateFormat = GetParam().ShortDate;
        norvane::ProgramSettings().DateSeparator = GetParam().Separator;
    }
};

TEST_P(DateSetting, LaysTodayIntoTheDateMask) {
    const DateSettingCase& c = GetParam();
    EXPECT_EQ(Form1->MaskEdit2->Text(), QDate::currentDate().toString(QLatin1String(c.QtFormat)));
    TypeInto(Form1->MaskEdit2, QString());
    EXPECT_EQ(Form1->MaskEdit2->displayText(), QLatin1String(c.EmptyShown));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DateSetting,
    testing::Values(DateSettingCase{"m/d/yy", '/', "MM/dd/yyyy", "__/__/____"},
                    DateSettingCase{"dd.MM.yy", '.', "dd.MM.yyyy", "__.__.____"},
                    DateSettingCase{"d/M/yyyy", '-', "dd-MM-yyyy", "__-__-____"},
                    DateSettingCase{"yy/MM/dd", '-', "yyyy-MM-dd", "____-__-__"}));

} // namespace
