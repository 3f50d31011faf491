// window_placement_test.cpp - a window beside the one it belongs to: the first side with room,
// the roomiest side cut to fit, and with no room anywhere as little over it as can be and never
// over the point avoided.
#include "platform/window_placement.h"

#include <gtest/gtest.h>

namespace {

using norvane::BesideRect;

const QRect kScreen(0, 0, 1920, 1040);

TEST(WindowPlacement, BesideItsParentOnTheFirstSideWithRoom) {
    struct Case {
        const char* Name;
        QRect Parent;
        QRect Expected;
    } cases[] = {
        {"right, aligned with its top", QRect(100, 200, 640, 360), QRect(748, 200, 800, 560)},
        {"left when the right is short", QRect(1000, 200, 640, 360), QRect(192, 200, 800, 560)},
        {"below when neither side has room", QRect(500, 0, 900, 300), QRect(500, 308, 800, 560)},
        {"above when below is short", QRect(0, 600, 1920, 300), QRect(0, 32, 800, 560)},
        {"its top kept on the screen", QRect(100, 900, 640, 140), QRect(748, 480, 800, 560)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QRect placed = BesideRect(c.Parent, QSize(800, 560), QSize(500, 400), kScreen);
        EXPECT_EQ(placed, c.Expected);
        EXPECT_FALSE(placed.intersects(c.Parent));
        EXPECT_TRUE(kScreen.contains(placed));
    }
}

TEST(WindowPlacement, CutToTheRoomiestSideWhereNoneHoldsItWhole) {
    // A parent in the middle of a small screen: 352 pixels left, 344 right, 244 below.
    const QRect screen(0, 0, 1366, 768);
    const QRect parent(360, 300, 654, 216);
    const QRect placed = BesideRect(parent, QSize(800, 560), QSize(300, 300), screen);
    EXPECT_EQ(placed, QRect(0, 208, 352, 560));
    EXPECT_FALSE(placed.intersects(parent));
}

TEST(WindowPlacement, WithNoRoomAnywhereItCoversLittleAndNeverThePointAvoided) {
    // A maximised parent: the window goes against the screen's edge, away from the point.
    const QRect screen(0, 0, 1920, 1040);
    const QRect parent = screen;
    for (const QPoint click :
         {QPoint(1800, 500), QPoint(100, 500), QPoint(960, 900), QPoint(960, 520)}) {
        const QRect placed = BesideRect(parent, QSize(800, 560), QSize(500, 400), screen, click);
        EXPECT_FALSE(placed.contains(click)) << click.x() << "," << click.y();
        EXPECT_TRUE(screen.contains(placed));
        EXPECT_EQ(placed.size(), QSize(500, 400));
    }
}

} // namespace
