// program_block_test.cpp - the program's start-up: the three windows created in order with their
// set-up done, without the libraries only some menu items need, and the map's picture, read only
// when the map is first drawn, on show from its first showing.
#include "app_test_support.h"

#include "platform/image_control.h"
#include "real48.h"
#include "zelkori1.h"
#include "zelkori2.h"
#include "zelkori3.h"

#include <QFile>
#include <QImage>
#include <QStringList>

namespace {

class ProgramBlock : public apptest::ProgramFixture {};

// The shared libraries of this process whose path holds one of parts.
QStringList LoadedLibraries(const QStringList& parts) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(/proc/self/maps does not open)")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        for (const QString& part : parts) {
            const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
            if (path.contains(part) && !found.contains(path))
                found << path;
        }
    }
    return found;
}

// First in this file: a test run before it in the same process may have loaded them.
TEST_F(ProgramBlock, ComesUpWithoutWhatOnlySomeMenuItemsNeed) {
    ASSERT_TRUE(Form1->isVisible());
    // Qt's image format plugins (the windows' own pictures and the style's icons need none until
    // they are drawn), the full models' digest library, what printing and SVG drawings bring, and
    // the Wayland client library, which the display check opens only when Wayland is tried.
    EXPECT_EQ(LoadedLibraries({QStringLiteral("/imageformats/"), QStringLiteral("libcrypto.so"),
                               QStringLiteral("libQt6Svg"), QStringLiteral("libQt6PrintSupport"),
                               QStringLiteral("libwayland-client")}),
              QStringList());
}

TEST_F(ProgramBlock, CreatesTheThreeWindowsAtStartUpEachSetUpByItsFormCreate) {
    ASSERT_NE(Form1, nullptr);
    ASSERT_NE(AboutBox, nullptr);
    ASSERT_NE(Form3, nullptr);
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_FALSE(AboutBox->isVisible());
    EXPECT_FALSE(Form3->isVisible());
    // The map window's FormCreate has run: its own cursor and the projection values.
    EXPECT_EQ(Form3->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(norvane::Widen(MapTopMin), 85 * 60);
    EXPECT_EQ(norvane::Widen(MapLatSpan), 170 * 60);
    EXPECT_EQ(norvane::Widen(MapLeftLon), -180);
    EXPECT_EQ(norvane::Widen(MapLonSpan), 360);
}

TEST_F(ProgramBlock, TheMapShowsTheWorldMapFromItsFirstShowing) {
    ASSERT_TRUE(WithMapShown([] {
        const QImage drawn =
            Form3->Image1->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
        const QImage expected =
            norvane::StretchBlackOnWhite(QImage(QStringLiteral(":/worldmap.bmp")), drawn.width(),
                                         drawn.height())
                .convertToFormat(QImage::Format_Grayscale8);
        ASSERT_EQ(drawn.size(), Form3->Image1->size() * Form3->Image1->devicePixelRatioF());
        EXPECT_TRUE(drawn == expected);
    }));
}

} // namespace
