// about_test.cpp - the About box: its texts and picture, the three links, the hints and closing.
#include "app_test_support.h"

#include "zelkori1.h"
#include "zelkori2.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <functional>
#include <set>

namespace {

// Stands in for the system's default programs: records every link handed to them.
class LinkRecorder : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> Opened;
  public slots:
    void Open(const QUrl& url) { Opened.push_back(url); }
};

class About : public apptest::ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        for (const char* scheme : {"http", "https", "mailto"}) {
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &Links, "Open");
        }
    }
    void TearDown() override {
        for (const char* scheme : {"http", "https", "mailto"}) {
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        }
        ProgramFixture::TearDown();
    }

    // Opens the box by Help, About and runs whileShown inside its modal showing, then closes it
    // by its OK button if it is still open. Returns whether the box was shown.
    bool WithBoxShown(const std::function<void()>& whileShown) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            shown = QApplication::activeModalWidget() == AboutBox && AboutBox->isVisible() &&
                    QTest::qWaitForWindowActive(AboutBox);
            if (shown) {
                whileShown();
                if (AboutBox->isVisible()) {
                    QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
                }
            }
        });
        Form1->About1->trigger();
        QApplication::processEvents();
        return shown;
    }

    LinkRecorder Links;
};

TEST_F(About, ShowsItsTextsAndPictureAsLaidOut) {
    EXPECT_EQ(AboutBox->windowTitle(), QStringLiteral("About Norvane"));
    EXPECT_EQ(AboutBox->ProductName->text(), QStringLiteral("Norvane  "));
    EXPECT_EQ(AboutBox->Version->text(), QStringLiteral("Version 1.1    "));
    EXPECT_TRUE(AboutBox->Copyright->text().contains(QStringLiteral("Norvane developers")));
    EXPECT_TRUE(AboutBox->Comments->text().startsWith(QStringLiteral("Thanks")));
    EXPECT_EQ(AboutBox->Button1->text(), QStringLiteral("www.example.org"));
    EXPECT_EQ(AboutBox->OKButton->text(), QStringLiteral("OK"));
    EXPECT_FALSE(AboutBox->OKButton->icon().isNull());
    EXPECT_TRUE(AboutBox->OKButton->isDefault());

    ASSERT_TRUE(WithBoxShown([] {
        EXPECT_EQ(AboutBox->size(), QSize(298, 213));
        EXPECT_EQ(AboutBox->minimumSize(), AboutBox->maximumSize()); // fixed size
        EXPECT_EQ(AboutBox->Panel1->geometry(), QRect(8, 8, 281, 161));
        EXPECT_EQ(AboutBox->OKButton->geometry(), QRect(111, 178, 77, 27));
        EXPECT_EQ(AboutBox->Button1->geometry(), QRect(112, 112, 145, 33));
        EXPECT_EQ(AboutBox->ProgramIcon->geometry(), QRect(8, 8, 65, 57));
        // Every text fits its label, inside the panel and clear of the web button; the thanks
        // wrap to the label's designed width.
        for (const QLabel* label :
             {AboutBox->ProductName, AboutBox->Version, AboutBox->Copyright, AboutBox->Comments}) {
            const std::string name = label->objectName().toStdString();
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name;
            } else {
                EXPECT_LE(label->sizeHint().width(), label->width()) << name;
            }
            EXPECT_TRUE(AboutBox->Panel1->rect().contains(label->geometry())) << name;
            EXPECT_FALSE(label->geometry().intersects(AboutBox->Button1->geometry())) << name;
        }
        EXPECT_TRUE(AboutBox->Comments->wordWrap());
        EXPECT_EQ(AboutBox->Comments->width(), 51);
    }));

    // The keypad picture: 32 x 16 in at most 16 colours, stretched to the picture control.
    const QImage keypad(QStringLiteral(":/keypad.xpm"));
    ASSERT_EQ(keypad.size(), QSize(32, 16));
    std::set<QRgb> colours;
    for (int y = 0; y < keypad.height(); ++y) {
        for (int x = 0; x < keypad.width(); ++x) {
            colours.insert(keypad.pixel(x, y));
        }
    }
    EXPECT_LE(colours.size(), 16u);
    EXPECT_GT(colours.size(), 2u);
    EXPECT_EQ(AboutBox->ProgramIcon->pixmap().size(), QSize(65, 57));
}

// Each element opens its own link, and only that one; the box stays open.
struct LinkCase {
    const char* Element;
    const char* Link;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.Element;
}

class AboutLinks : public About, public testing::WithParamInterface<LinkCase> {};

TEST_P(AboutLinks, EachElementOpensItsOwnLinkAndShowsItAsAHint) {
    const LinkCase& c = GetParam();
    QWidget* element = AboutBox->findChild<QWidget*>(QLatin1String(c.Element));
    ASSERT_NE(element, nullptr);
    bool stillOpen = false;
    QString hint;
    ASSERT_TRUE(WithBoxShown([&] {
        QTest::mouseClick(element, Qt::LeftButton);
        QTest::mouseClick(element, Qt::LeftButton);
        stillOpen = AboutBox->isVisible();
        QHelpEvent hover(QEvent::ToolTip, element->rect().center(),
                         element->mapToGlobal(element->rect().center()));
        QApplication::sendEvent(element, &hover);
        hint = QToolTip::text();
        QToolTip::hideText();
    }));
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(Links.Opened.size(), 2);
    EXPECT_EQ(Links.Opened[0].toString(), QString::fromLatin1(c.Link));
    EXPECT_EQ(Links.Opened[1].toString(), QString::fromLatin1(c.Link));
    EXPECT_EQ(hint, QString::fromLatin1(c.Link));
}

INSTANTIATE_TEST_SUITE_P(Elements, AboutLinks,
                         testing::Values(LinkCase{"Button1", kWebPageLink},
                                         LinkCase{"Copyright", kAuthorMailLink},
                                         LinkCase{"Comments", kThanksMailLink}));

TEST_F(About, LinksAreDistinctAndUnderTheReservedDomain) {
    const std::set<std::string> links = {kWebPageLink, kAuthorMailLink, kThanksMailLink};
    EXPECT_EQ(links.size(), 3u);
    EXPECT_EQ(QUrl(QString::fromLatin1(kWebPageLink)).host(), QString::fromLatin1(kWebPageHost));
    for (const char* mail : {kAuthorMailLink, kThanksMailLink}) {
        EXPECT_EQ(QUrl(QString::fromLatin1(mail)).scheme(), QStringLiteral("mailto"));
        EXPECT_TRUE(QString::fromLatin1(mail).endsWith(QStringLiteral("@example.org")));
    }
}

TEST_F(About, LinksOpenedInTurnLeaveNothingOfTheLongerOneBefore) {
    ASSERT_TRUE(WithBoxShown([&] {
        QTest::mouseClick(AboutBox->Button1, Qt::LeftButton);
        QTest::mouseClick(AboutBox->Copyright, Qt::LeftButton);
        QTest::mouseClick(AboutBox->Comments, Qt::LeftButton);
        QTest::mouseClick(AboutBox->Button1, Qt::LeftButton);
    }));
    ASSERT_EQ(Links.Opened.size(), 4);
    EXPECT_EQ(Links.Opened[0].toString(), QString::fromLatin1(kWebPageLink));
    EXPECT_EQ(Links.Opened[1].toString(), QString::fromLatin1(kAuthorMailLink));
    EXPECT_EQ(Links.Opened[2].toString(), QString::fromLatin1(kThanksMailLink));
    EXPECT_EQ(Links.Opened[3].toString(), QString::fromLatin1(kWebPageLink));
}

TEST_F(About, PressAndReleaseMustBothBeOnALabel) {
    ASSERT_TRUE(WithBoxShown([&] {
        QTest::mousePress(AboutBox->Copyright, Qt::LeftButton);
        QTest::mouseRelease(AboutBox->Copyright, Qt::LeftButton, {}, QPoint(-5, -5));
        QTest::mouseClick(AboutBox->Copyright, Qt::RightButton);
        QTest::mouseClick(AboutBox->ProductName, Qt::LeftButton);
    }));
    EXPECT_TRUE(Links.Opened.isEmpty());
}

TEST_F(About, EnterRightAfterOpeningClosesTheBox) {
    // Each showing starts with the focus on OK, also after the web button had it.
    for (int showing = 0; showing < 2; ++showing) {
        QString focus;
        bool closed = false;
        ASSERT_TRUE(WithBoxShown([&] {
            const QWidget* f = QApplication::focusWidget();
            focus = f ? f->objectName() : QString();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            closed = !AboutBox->isVisible();
        }));
        EXPECT_EQ(focus, QStringLiteral("OKButton"));
        EXPECT_TRUE(closed);
        EXPECT_EQ(AboutBox->result(), QDialog::Accepted);
        EXPECT_TRUE(Links.Opened.isEmpty());
        if (showing == 0) {
            ASSERT_TRUE(WithBoxShown([] { AboutBox->Button1->setFocus(); }));
        }
    }
}

} // namespace

#include "about_test.moc"
