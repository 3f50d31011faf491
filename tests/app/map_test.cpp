// map_test.cpp - the map window driven by pointer moves, over a recording stand-in library.
#include "app_test_support.h"
#include "fake_zelkorc.h"

#include "group_thousands.h"
#include "platform/image_control.h"
#include "platform/mask_edit.h"
#include "platform/program_settings.h"
#include "program_path.h"
#include "real48.h"
#include "zelkori1.h"
#include "zelkori3.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <cstring>
#include <functional>

namespace {

using apptest::TypeInto;
using norvane::Store;
using norvane::Widen;

class MapWindow : public apptest::ProgramFixture {
  protected:
    void SetUp() override {
        fakelib::Reset();
        ProgramFixture::SetUp();
        Form1->MaskEdit2->SetText(QStringLiteral("06/15/2025"));
        Form1->MaskEdit1->SetText(QStringLiteral("2025"));
    }

    // Resizes the map window so that the picture gets exactly width x height pixels.
    static void SizePicture(int width, int height) {
        const QSize around = Form3->size() - Form3->Image1->size();
        Form3->resize(QSize(width, height) + around);
        QApplication::processEvents();
        ASSERT_EQ(Form3->Image1->size(), QSize(width, height));
    }

    // Moves the pointer to p of the picture, coming from the panel (the system reports no
    // movement to the position the pointer already has).
    static void PointAt(QPoint p) {
        QTest::mouseMove(Form3->windowHandle(), Form3->Panel1->mapTo(Form3, QPoint(1, 1)));
        QTest::mouseMove(Form3->windowHandle(), Form3->Image1->mapTo(Form3, p));
    }

    static QString Readout() { return Form3->Panel1->text(); }
};

// Where a pixel lies and how the readout writes it, at one picture size.
struct PixelCase {
    QSize Picture;
    QPoint Pixel;
    long double Variation;
    long double Latitude; // what the library is asked for
    long double Longitude;
    const char* Expected;
};

void PrintTo(const PixelCase& c, std::ostream* os) {
    *os << "(" << c.Pixel.x() << ", " << c.Pixel.y() << ") of " << c.Picture.width() << "x"
        << c.Picture.height();
}

class PixelReadout : public MapWindow, public testing::WithParamInterface<PixelCase> {};

TEST_P(PixelReadout, ConvertsThePixelCallsOnceAndWritesTheLine) {
    const PixelCase& c = GetParam();
    fakelib::NextResult() = fakelib::MakeResult('0', c.Variation, 1);
    ASSERT_TRUE(WithMapShown([&] {
        SizePicture(c.Picture.width(), c.Picture.height());
        PointAt(c.Pixel);
        EXPECT_EQ(Readout(), QString::fromUtf8(c.Expected));
    }));
    ASSERT_EQ(fakelib::Calls().size(), 1u);
    EXPECT_EQ(fakelib::Calls()[0].Latitude, c.Latitude);
    EXPECT_EQ(fakelib::Calls()[0].Longitude, c.Longitude);
    EXPECT_EQ(Widen(FieldRes.Variation), Widen(Store(c.Variation)));
}

INSTANTIATE_TEST_SUITE_P(Pixels, PixelReadout,
                         testing::Values(
                             // the top-left pixel: exactly 85 N and 180 W
                             PixelCase{{600, 300},
                                       {0, 0},
                                       3.46L,
                                       85,
                                       -180,
                                       "Lat. 85° 0.000' N    Lon. 180° 0.000' W    Var. 3.5°  E"},
                             // the centre of even sizes: 0 counts as north and east
                             PixelCase{{600, 300},
                                       {300, 150},
                                       0,
                                       0,
                                       0,
                                       "Lat. 0° 0.000' N    Lon. 0° 0.000' E    Var. 0.0°  E"},
                             // the last column and row never reach 180 E and 85 S
                             PixelCase{
                                 {600, 300},
                                 {599, 299},
                                 -14.27L,
                                 Widen(Store(-5066.0L / 60)),
                                 Widen(Store(-180 + Widen(Store(359.4L)))),
                                 "Lat. 84° 26.000' S    Lon. 179° 24.000' E    Var. 14.3°  W"},
                             // 45.9 N and 0.75 W
                             PixelCase{{480, 500},
                                       {239, 115},
                                       -14.27L,
                                       Widen(Store(45.9L)),
                                       -0.75L,
                                       "Lat. 45° 54.000' N    Lon. 0° 45.000' W    Var. 14.3°  W"},
                             // a negative variation that rounds to zero keeps its west mark
                             PixelCase{{480, 500},
                                       {239, 115},
                                       -0.04L,
                                       Widen(Store(45.9L)),
                                       -0.75L,
                                       "Lat. 45° 54.000' N    Lon. 0° 45.000' W    Var. 0.0°  W"},
                             PixelCase{{480, 500},
                                       {239, 115},
                                       0.25L,
                                       Widen(Store(45.9L)),
                                       -0.75L,
                                       "Lat. 45° 54.000' N    Lon. 0° 45.000' W    Var. 0.3°  E"}));

// The readout line itself, for values no pixel of a window reaches.
struct LineCase {
    long double Latitude;
    long double Longitude;
    long double Variation;
    char Decimal;
    char Thousand;
    const char* Expected;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.Latitude << " " << c.Longitude << " " << c.Variation << " " << c.Decimal;
}

class ReadoutLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ReadoutLineTest, WritesDegreesMinutesAndVariation) {
    const LineCase& c = GetParam();
    norvane::RegionalSettings& settings = norvane::ProgramSettings();
    const norvane::RegionalSettings saved = settings;
    settings.DecimalSeparator = c.Decimal;
    settings.ThousandSeparator = c.Thousand;
    const QString line = ReadoutLine(Store(c.Latitude), Store(c.Longitude), Store(c.Variation));
    settings = saved;
    EXPECT_EQ(line, QString::fromUtf8(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadoutLineTest,
    testing::Values(
        // minutes less than 0.0005 below a whole degree round to 60.000, without a carry
        LineCase{46 - 0.0004L / 60, -(1 - 0.0004L / 60), 0, '.', ',',
                 "Lat. 45° 60.000' N    Lon. 0° 60.000' W    Var. 0.0°  E"},
        // halves of the last decimal round upward (values exact in binary)
        LineCase{-10.015625L, 20 + 3.0L / 64, -12.25L, '.', ',',
                 "Lat. 10° 0.938' S    Lon. 20° 2.813' E    Var. 12.3°  W"},
        // the regional separators, and grouping where a value is large enough
        LineCase{45.9L, -1234.5L, -14.27L, ',', '.',
                 "Lat. 45° 54,000' N    Lon. 1.234° 30,000' W    Var. 14,3°  W"},
        LineCase{2000.25L, 0.5L, 1234.56L, '.', ',',
                 "Lat. 2,000° 15.000' N    Lon. 0° 30.000' E    Var. 1,234.6°  E"}));

TEST(GroupThousands, GroupsTheIntegerDigitsOnly) {
    EXPECT_EQ(norvane::GroupThousands("0.000", '.', ','), "0.000");
    EXPECT_EQ(norvane::GroupThousands("999", '.', ','), "999");
    EXPECT_EQ(norvane::GroupThousands("1000", '.', ','), "1,000");
    EXPECT_EQ(norvane::GroupThousands("1234567,8901", ',', '.'), "1.234.567,8901");
    EXPECT_EQ(norvane::GroupThousands("-123456.5", '.', ' '), "-123 456.5");
}

// A failed status: its message once, the window closes, the readout stays.
struct StatusCase {
    char Status;
    const char* Message;
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << "status " << c.Status;
}

class FailedStatus : public MapWindow, public testing::WithParamInterface<StatusCase> {};

TEST_P(FailedStatus, ShowsItsMessageOnceAndClosesTheMap) {
    const StatusCase& c = GetParam();
    QString before;
    bool closedByTheMove = false;
    ASSERT_TRUE(WithMapShown([&] {
        SizePicture(600, 300);
        PointAt({300, 150});
        before = Readout();
        fakelib::NextResult() = fakelib::MakeResult(c.Status, 99, 99);
        PointAt({450, 75});
        closedByTheMove = !Form3->isVisible();
    }));
    EXPECT_TRUE(closedByTheMove);
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(fakelib::Calls().size(), 2u);
    ASSERT_EQ(Messages.Shown().size(), 1u);
    EXPECT_EQ(Messages.Shown()[0].Caption, QStringLiteral("Error"));
    EXPECT_EQ(Messages.Shown()[0].Text, QString::fromLatin1(c.Message));
    EXPECT_EQ(Messages.Shown()[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(FieldRes.Status, c.Status);
    EXPECT_EQ(Readout(), before);
    EXPECT_FALSE(before.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Statuses, FailedStatus,
                         testing::Values(StatusCase{'1', "Model file invalid"},
                                         StatusCase{'2', "Data error"},
                                         StatusCase{'3', "Data error"},
                                         StatusCase{'9', "Data error"}));

TEST_F(MapWindow, ElevationIsReadAsADecimalNumberAtEveryMove) {
    TypeInto(Form1->MaskEdit7, QStringLiteral("12"));
    ASSERT_TRUE(WithMapShown([&] {
        PointAt({10, 10});
        Form1->MaskEdit7->SetText(QStringLiteral("7")); // as if typed before: read afresh
        PointAt({11, 10});
    }));
    ASSERT_EQ(fakelib::Calls().size(), 2u);
    EXPECT_EQ(fakelib::Calls()[0].Elevation, 12);
    EXPECT_EQ(fakelib::Calls()[1].Elevation, 7);
    EXPECT_TRUE(Messages.Shown().empty());
}

TEST_F(MapWindow, ElevationThatDoesNotConvertIsReportedOnEveryMove) {
    for (const QString& elevation : {QString(), QStringLiteral("1 2")}) {
        SCOPED_TRACE(elevation.toStdString());
        fakelib::Reset();
        Messages.Clear();
        Form1->MaskEdit7->SetText(elevation);
        QString before;
        bool stayedOpen = false;
        ASSERT_TRUE(WithMapShown([&] {
            before = Readout();
            PointAt({10, 10});
            PointAt({20, 10});
            PointAt({30, 10});
            stayedOpen = Form3->isVisible();
        }));
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(fakelib::Calls().empty());
        EXPECT_EQ(Readout(), before);
        ASSERT_EQ(Messages.Shown().size(), 3u);
        for (const apptest::ShownMessage& m : Messages.Shown()) {
            EXPECT_EQ(m.Caption, QStringLiteral("Norvane"));
            EXPECT_EQ(m.Icon, QMessageBox::Critical);
            EXPECT_EQ(m.Text, QStringLiteral("'%1' is not a valid floating point value.")
                                  .arg(Form1->MaskEdit7->Text()));
        }
    }
}

TEST_F(MapWindow, SameSpotReadsTheSameAfterResizing) {
    QString small;
    QString large;
    QString odd;
    ASSERT_TRUE(WithMapShown([&] {
        SizePicture(600, 300);
        PointAt({150, 75});
        small = Readout();
        SizePicture(1200, 600);
        PointAt({300, 150});
        large = Readout();
        SizePicture(360, 170); // one pixel a degree
        PointAt({90, 42});
        odd = Readout();
    }));
    EXPECT_EQ(small, QString::fromUtf8("Lat. 42° 30.000' N    Lon. 90° 0.000' W    Var. 0.0°  E"));
    EXPECT_EQ(large, small);
    EXPECT_EQ(odd, QString::fromUtf8("Lat. 43° 0.000' N    Lon. 90° 0.000' W    Var. 0.0°  E"));
}

TEST_F(MapWindow, PictureFillsTheWindowBelowThePanel) {
    ASSERT_TRUE(WithMapShown([&] {
        EXPECT_EQ(Form3->Image1->size(), QSize(632, 314)); // the designed size at first
        PointAt({100, 100}); // a readout longer than the narrow window below is wide
        for (const QSize size : {QSize(640, 402), QSize(900, 300), QSize(200, 700)}) {
            Form3->resize(size);
            QApplication::processEvents();
            PointAt({50, 50});
            QApplication::processEvents();
            EXPECT_EQ(Form3->size(), size);
            EXPECT_EQ(Form3->Panel1->height(), 33);
            EXPECT_EQ(Form3->Panel1->width(), Form3->width());
            EXPECT_EQ(Form3->Image1->geometry(),
                      QRect(0, Form3->Panel1->geometry().bottom() + 1, Form3->width(),
                            Form3->height() - Form3->Panel1->geometry().bottom() - 1));
            const QImage shown = Form3->Image1->grab().toImage();
            EXPECT_EQ(shown.size(), Form3->Image1->size());
        }
    }));
}

TEST_F(MapWindow, MovesOverThePanelOrTheMenuDoNothing) {
    ASSERT_TRUE(WithMapShown([&] {
        PointAt({40, 40});
        const QString before = Readout();
        fakelib::Calls().clear();
        const QPoint panel = Form3->Panel1->mapTo(Form3, Form3->Panel1->rect().center());
        const QPoint menu = Form3->MainMenu1->mapTo(Form3, QPoint(200, 5));
        QTest::mouseMove(Form3->windowHandle(), panel);
        QTest::mouseMove(Form3->windowHandle(), menu);
        EXPECT_TRUE(fakelib::Calls().empty());
        EXPECT_EQ(Readout(), before);
    }));
}

TEST_F(MapWindow, PositionsAreNotClamped) {
    // With the button held, the picture keeps the pointer beyond its edge.
    long double latitude = 0;
    ASSERT_TRUE(WithMapShown([&] {
        SizePicture(600, 300);
        const QPoint inside = Form3->Image1->mapTo(Form3, QPoint(300, 0));
        QTest::mousePress(Form3->windowHandle(), Qt::LeftButton, {}, inside);
        QTest::mouseMove(Form3->windowHandle(), Form3->Image1->mapTo(Form3, QPoint(300, -30)));
        EXPECT_EQ(Readout(),
                  QString::fromUtf8("Lat. 102° 0.000' N    Lon. 0° 0.000' E    Var. 0.0°  E"));
        ASSERT_FALSE(fakelib::Calls().empty());
        latitude = fakelib::Calls().back().Latitude;
        QTest::mouseRelease(Form3->windowHandle(), Qt::LeftButton, {}, inside);
    }));
    EXPECT_EQ(latitude, 102);
}

TEST_F(MapWindow, EveryShowingTakesTheModelYearAndDateOfItsOwnActivation) {
    // No "Go!" first: the showing fills both buffers itself.
    Form1->ComboBox1->setCurrentIndex(1);
    TypeInto(Form1->MaskEdit1, QStringLiteral("2015"));
    Form1->MaskEdit2->SetText(QStringLiteral("03/04/2016"));
    ASSERT_TRUE(WithMapShown([&] { PointAt({5, 5}); }));
    const std::string dir = norvane::ProgramDirectory();
    EXPECT_EQ(MapModelPath, dir + "WMM2015.MD");

    Form1->ComboBox1->setCurrentIndex(0);
    TypeInto(Form1->MaskEdit1, QStringLiteral("1995"));
    Form1->MaskEdit2->SetText(QStringLiteral("07/01/1995"));
    ASSERT_TRUE(WithMapShown([&] { PointAt({5, 5}); }));
    ASSERT_EQ(fakelib::Calls().size(), 2u);
    EXPECT_EQ(fakelib::Calls()[0].ModelPath, dir + "WMM2015.MD");
    EXPECT_EQ(fakelib::Calls()[0].DateText, "03/04/2016");
    EXPECT_EQ(fakelib::Calls()[1].ModelPath, dir + "IGRF1995.MD");
    EXPECT_EQ(fakelib::Calls()[1].DateText, "07/01/1995");
    EXPECT_EQ(std::string(ModelArg.Text), dir + "IGRF1995.MD");
    EXPECT_EQ(std::string(DateArg.Text), "07/01/1995");
}

TEST_F(MapWindow, ReadoutKeepsItsTextAcrossShowings) {
    EXPECT_TRUE(Readout().isEmpty());
    fakelib::NextResult() = fakelib::MakeResult('0', -14.27L, 1);
    QString last;
    ASSERT_TRUE(WithMapShown([&] {
        SizePicture(600, 300);
        PointAt({300, 150});
        last = Readout();
    }));
    QString onReopening;
    ASSERT_TRUE(WithMapShown([&] { onReopening = Readout(); }));
    EXPECT_FALSE(last.isEmpty());
    EXPECT_EQ(onReopening, last);
    EXPECT_EQ(fakelib::Calls().size(), 1u);
}

TEST_F(MapWindow, ExitTheCloseCommandAndEscapeHideTheMap) {
    ASSERT_TRUE(WithMapShown([&] { Form3->Exit1->trigger(); }));
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(Form3->result(), QDialog::Rejected);

    ASSERT_TRUE(WithMapShown([&] { Form3->close(); }));
    EXPECT_FALSE(Form3->isVisible());

    // Escape, from the map's own focus, ends the showing as File, Exit does.
    bool activeAtEscape = false;
    ASSERT_TRUE(WithMapShown([&] {
        activeAtEscape = QTest::qWaitForWindowActive(Form3);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : static_cast<QWidget*>(Form3), Qt::Key_Escape);
    }));
    EXPECT_TRUE(activeAtEscape);
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(Form3->result(), QDialog::Rejected);
    ASSERT_TRUE(WithMapShown([] {})); // and it opens again
}

TEST_F(MapWindow, CtrlQClosesTheMapAndAsksTheProgramToQuit) {
    auto* quit = Form3->findChild<QAction*>(QStringLiteral("QuitShortcut"));
    ASSERT_NE(quit, nullptr);
    QSignalSpy asked(quit, &QAction::triggered);
    bool stillOpen = true;
    ASSERT_TRUE(WithMapShown([&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form3));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : static_cast<QWidget*>(Form3), Qt::Key_Q,
                        Qt::ControlModifier);
        stillOpen = Form3->isVisible();
    }));
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(asked.count(), 1);
}

TEST_F(MapWindow, SeeMapWithABadInputDoesNotOpenTheMap) {
    std::memset(ModelArg.Text, 0, sizeof ModelArg.Text);
    TypeInto(Form1->MaskEdit6, QStringLiteral("61"));
    EXPECT_FALSE(WithMapShown([] {}));
    EXPECT_FALSE(Form3->isVisible());
    ASSERT_EQ(Messages.Shown().size(), 1u);
    EXPECT_EQ(Messages.Shown()[0].Text, QStringLiteral("Value or format invalid"));
    EXPECT_EQ(ModelArg.Text[0], '\0'); // never activated
    EXPECT_TRUE(fakelib::Calls().empty());
}

TEST_F(MapWindow, WindowShowsTheMapCursorOverThePicture) {
    const QCursor cursor = Form3->Image1->cursor();
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(16, 16));
    EXPECT_EQ(Form3->cursor().shape(), Qt::BitmapCursor);
    const QImage black = cursor.bitmap().toImage().convertToFormat(QImage::Format_Mono);
    const QImage shown = cursor.mask().toImage().convertToFormat(QImage::Format_Mono);
    ASSERT_EQ(black.size(), QSize(32, 32));
    // A set bit reads back black in a QBitmap's image.
    auto isSet = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    struct Pixel {
        int X, Y;
        bool Shown, Black;
    };
    const Pixel pixels[] = {
        {16, 16, false, false}, {15, 16, false, false}, {16, 17, false, false}, // open centre
        {16, 12, true, true},   {12, 16, true, true},   {20, 16, true, true},   // the cross
        {16, 9, true, false},   {15, 12, true, false},  {9, 16, true, false},   // its outline
        {14, 2, true, true},    {15, 25, true, true},   {2, 14, true, true},    // N, S, W
        {26, 14, true, true},   {0, 0, false, false},   {31, 31, false, false}, // E, ground
    };
    for (const Pixel& p : pixels) {
        EXPECT_EQ(isSet(shown, p.X, p.Y), p.Shown) << p.X << ", " << p.Y;
        if (p.Shown) {
            EXPECT_EQ(isSet(black, p.X, p.Y), p.Black) << p.X << ", " << p.Y;
        }
    }
}

// The map picture as the program carries it and as the repository holds it.
TEST(MapPicture, IsA1BitBottomUpBmpOfTheDesignedSize) {
    for (const QString& path : {QStringLiteral(":/worldmap.bmp"),
                                QStringLiteral(NORVANE_SOURCE_DIR "/app/resources/worldmap.bmp")}) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bmp = file.readAll();
        ASSERT_EQ(bmp.size(), 354878);
        auto u16 = [&](int at) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at]) |
                                              static_cast<unsigned char>(bmp[at + 1]) << 8);
        };
        auto u32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
        EXPECT_EQ(bmp.left(2), QByteArray("BM"));
        EXPECT_EQ(u32(2), 354878u);  // file size
        EXPECT_EQ(u32(10), 62u);     // pixel data offset
        EXPECT_EQ(u32(14), 40u);     // information header size
        EXPECT_EQ(u32(18), 2440u);   // width
        EXPECT_EQ(u32(22), 1152u);   // height, positive: rows bottom-up
        EXPECT_EQ(u16(26), 1u);      // planes
        EXPECT_EQ(u16(28), 1u);      // bits per pixel
        EXPECT_EQ(u32(30), 0u);      // uncompressed
        EXPECT_EQ(u32(34), 354816u); // pixel data, 308 bytes a row
        EXPECT_EQ(u32(38), 3790u);   // pixels per metre, horizontal
        EXPECT_EQ(u32(42), 3800u);   // and vertical
        EXPECT_EQ(bmp.mid(54, 8), QByteArray("\0\0\0\0\xff\xff\xff\0", 8)); // black, white
    }
    const QImage map(QStringLiteral(":/worldmap.bmp"));
    EXPECT_EQ(map.size(), QSize(2440, 1152));
    EXPECT_EQ(map.depth(), 1);
}

TEST(StretchBlackOnWhite, KeepsOnePixelLinesWhenShrinkingAndRepeatsWhenGrowing) {
    QImage picture(8, 8, QImage::Format_Grayscale8);
    picture.fill(255);
    for (int y = 0; y < 8; ++y) {
        picture.setPixel(5, y, qRgb(0, 0, 0)); // a vertical line at x = 5
    }
    picture.setPixel(1, 2, qRgb(0, 0, 0)); // and a dot
    auto blackAt = [](const QImage& image) {
        QString rows;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                rows += qGray(image.pixel(x, y)) < 128 ? QLatin1Char('#') : QLatin1Char('.');
            }
            rows += QLatin1Char('/');
        }
        return rows;
    };
    EXPECT_EQ(blackAt(norvane::StretchBlackOnWhite(picture, 2, 2)), QStringLiteral("##/.#/"));
    EXPECT_EQ(blackAt(norvane::StretchBlackOnWhite(picture, 3, 1)), QStringLiteral("#.#/"));
    EXPECT_EQ(blackAt(norvane::StretchBlackOnWhite(picture.copy(4, 0, 2, 2), 4, 2)),
              QStringLiteral("..##/..##/"));
    EXPECT_TRUE(norvane::StretchBlackOnWhite(picture, 0, 5).isNull());
}

} // namespace
