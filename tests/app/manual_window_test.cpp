// manual_window_test.cpp - Help, Contents (F1): the manual shipped beside the program opens in a
// window of its own beside the main window, with the README's sections for users.
#include "app_test_support.h"

#include "manual_window.h"
#include "zelkori1.h"
#include "zelkori3.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>

namespace {

using ManualWindow = apptest::ProgramFixture;

TEST_F(ManualWindow, F1OpensTheManualBesideTheMainWindow) {
    ASSERT_FALSE(norvane::ManualPath().isEmpty()) << "the build puts the manual under share/doc";
    QStringList help;
    for (QAction* a : Form1->Help1->actions())
        if (!a->isSeparator())
            help << a->text();
    EXPECT_EQ(help, (QStringList{QStringLiteral("&Contents"), QStringLiteral("&About")}));

    Form1->activateWindow();
    QTest::keyClick(Form1, Qt::Key_F1);
    auto* window = Form1->findChild<norvane::TManualWindow*>(QStringLiteral("ManualWindow"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Norvane Manual"));
    const QString text = window->Browser->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Command line")));
    EXPECT_TRUE(text.contains(QStringLiteral("Charts in the map window")));
    EXPECT_FALSE(text.contains(QStringLiteral("BM_ZelkorcLoadedPath"))); // Performance is left out
    // The main window still works beside it; F1 again brings the same window.
    QTest::keyClick(Form1, Qt::Key_F1);
    EXPECT_EQ(Form1->findChildren<norvane::TManualWindow*>().size(), 1);
    window->close();
}

} // namespace

namespace {

// The map is shown modally, over which the main window's Help, Contents is blocked: its own F1
// opens the manual, in a window of its own that takes the keyboard and the pointer.
TEST_F(ManualWindow, F1OpensTheManualFromTheMap) {
    ASSERT_TRUE(WithMapShown([] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form3));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : static_cast<QWidget*>(Form3), Qt::Key_F1);
        auto* window = Form3->findChild<norvane::TManualWindow*>(QStringLiteral("ManualWindow"));
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->Browser->toPlainText().contains(QStringLiteral("Field Details")));
        window->close();
        EXPECT_TRUE(Form3->isVisible());
    }));
}

} // namespace
