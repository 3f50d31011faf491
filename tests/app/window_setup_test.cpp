// window_setup_test.cpp - what the three windows share in their set-up: the designed font, and
// their place in the middle of the screen when they are created.
#include "app_test_support.h"

#include "platform/image_control.h"
#include "zelkori1.h"
#include "zelkori2.h"
#include "zelkori3.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

class WindowSetup : public apptest::ProgramFixture {};

// A caption of each window, as it is drawn.
struct Caption {
    const char* Window;
    QWidget* (*Widget)();
};

const Caption kCaptions[] = {
    {"main window label", [] { return static_cast<QWidget*>(Form1->Label1); }},
    {"About box web button", [] { return static_cast<QWidget*>(AboutBox->Button1); }},
    {"map window readout", [] { return static_cast<QWidget*>(Form3->Panel1); }},
};

TEST_F(WindowSetup, EveryWindowDrawsItsCaptionsInTheDesignedFont) {
    const QFontInfo designed(Form1->font());
    ASSERT_EQ(designed.pixelSize(), 13);
    for (const Caption& c : kCaptions) {
        const QFontInfo drawn(c.Widget()->font());
        EXPECT_EQ(drawn.family().toStdString(), designed.family().toStdString()) << c.Window;
        EXPECT_EQ(drawn.pixelSize(), 13) << c.Window;
    }
}

TEST_F(WindowSetup, EveryWindowStartsInTheMiddleOfTheScreen) {
    for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(AboutBox),
                            static_cast<QWidget*>(Form3)}) {
        const QPoint middle = window->screen()->availableGeometry().center();
        const QPoint centre = QRect(window->pos(), window->size()).center();
        EXPECT_LE((centre - middle).manhattanLength(), 2) << window->objectName().toStdString();
    }
}

} // namespace
