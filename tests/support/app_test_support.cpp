// app_test_support.cpp - driving the program's windows in tests: typing, message boxes, start-up.
#include "app_test_support.h"

#include "platform/messages.h"
#include "platform/program_settings.h"
#include "program_block.h"
#include "zelkori1.h"
#include "zelkori2.h"
#include "zelkori3.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <qpa/qplatformwindow.h>

namespace apptest {

std::filesystem::path ProgramDir() {
    return std::filesystem::canonical("/proc/self/exe").parent_path();
}

namespace {

// The desktop platforms compose their title bars with QPlatformWindow's own formatting.
struct DesktopTitleBar : QPlatformWindow {
    static QString Of(const QString& caption) {
        return formatWindowTitle(caption, QStringLiteral(" \u2014 "));
    }
};

} // namespace

QString TitleBarText(const QString& caption) {
    return DesktopTitleBar::Of(caption);
}

MessageBoxCatcher::MessageBoxCatcher() {
    norvane::SetMessageBoxObserver([this](QMessageBox& box) {
        Messages.push_back({box.windowTitle(), TitleBarText(box.windowTitle()), box.text(),
                            box.icon(), static_cast<int>(box.buttons().size())});
        QPointer<QMessageBox> shown(&box);
        // The box is about to run its own modal loop; click OK from inside that loop.
        QTimer::singleShot(0, [shown] {
            if (shown) {
                if (QAbstractButton* ok = shown->button(QMessageBox::Ok)) {
                    QTest::mouseClick(ok, Qt::LeftButton);
                } else {
                    shown->reject();
                }
            }
        });
    });
}

MessageBoxCatcher::~MessageBoxCatcher() {
    norvane::SetMessageBoxObserver({});
}

void TypeInto(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    field->setCursorPosition(0);
    QTest::keyClicks(field, text);
}

void ProgramFixture::SetUp() {
    norvane::LoadProgramSettings();
    AdjustSettings();
    norvane::CreateWindows();
    Form1->show();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
}

bool ProgramFixture::WaitForLines() {
    for (int i = 0; i < 3000 && Form3->OverlayProgress->isVisible(); ++i)
        QTest::qWait(20);
    return !Form3->OverlayProgress->isVisible();
}

bool ProgramFixture::WithMapShown(const std::function<void()>& whileShown) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget() == Form3 && Form3->isVisible();
        if (shown) {
            whileShown();
            if (Form3->isVisible()) {
                Form3->Exit1->trigger();
            }
        }
    });
    Form1->SeeMap1->trigger();
    QApplication::processEvents();
    return shown;
}

void ProgramFixture::TearDown() {
    norvane::DestroyWindows();
}

void ProgramFixture::ClickGo() {
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
}

QString ProgramFixture::FocusName() const {
    const QWidget* focus = Form1->focusWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace apptest
