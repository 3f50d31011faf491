// program_block_test.cpp - the program's start-up: the three windows created in order with their
// set-up done, without the libraries only some menu items need, and the map's picture, read only
// when the map is first drawn, on show from its first showing.
#include "app_test_support.h"

#include "platform/image_control.h"
#include "real48.h"
#include "zelkori1.h"
#include "zelkori2.h"
#include "zelkori3.h"

#include <QImage>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

class ProgramBlock : public apptest::ProgramFixture {};

// The paths of the shared libraries this process has mapped.
std::set<std::string> MappedLibraries() {
    std::set<std::string> paths;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (const std::size_t path = line.find('/'); path != std::string::npos)
            paths.insert(line.substr(path));
    }
    return paths;
}

// Those the test program was linked with (some builds link more than the program does: PROJ
// brings libcrypto through libcurl), read before main() and so before any window.
const std::set<std::string> kLinked = MappedLibraries();

// The shared libraries opened since the process started whose path holds one of parts.
std::vector<std::string> OpenedLibraries(const std::vector<std::string>& parts) {
    std::vector<std::string> found;
    for (const std::string& path : MappedLibraries()) {
        for (const std::string& part : parts) {
            if (path.find(part) != std::string::npos && !kLinked.contains(path))
                found.push_back(path);
        }
    }
    return found;
}

// First in this file: a test run before it in the same process may have opened them.
TEST_F(ProgramBlock, ComesUpWithoutWhatOnlySomeMenuItemsNeed) {
    ASSERT_TRUE(Form1->isVisible());
    ASSERT_FALSE(kLinked.empty());
    // Qt's image format plugins (the windows' own pictures and the style's icons need none until
    // they are drawn), the full models' digest library, what printing and SVG drawings bring, and
    // the Wayland client library, which the display check opens only when Wayland is tried.
    EXPECT_EQ(OpenedLibraries({"/imageformats/", "libcrypto.so", "libQt6Svg", "libQt6PrintSupport",
                               "libwayland-client"}),
              std::vector<std::string>());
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
