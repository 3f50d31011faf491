// deferred_icon_test.cpp - icons made when first drawn: the deferred icon, the application
// style's menu bar extension icon, and pictures read without Qt's image format plugins.
#include "platform/application_style.h"
#include "platform/builtin_image.h"
#include "platform/deferred_icon.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <memory>

namespace {

QIcon RedSquare() {
    QPixmap red(16, 16);
    red.fill(Qt::red);
    return QIcon(red);
}

TEST(DeferredIcon, IsMadeOnceWhenFirstUsedAndIsThenTheMadeIcon) {
    int made = 0;
    const QIcon icon = norvane::DeferredIcon([&made] {
        ++made;
        return RedSquare();
    });
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(made, 0);
    const QImage drawn = icon.pixmap(16).toImage();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(drawn.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(icon.actualSize(QSize(32, 32)), QSize(16, 16));
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});

    QImage canvas(20, 20, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    icon.paint(&painter, QRect(2, 2, 16, 16));
    painter.end();
    EXPECT_EQ(canvas.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(made, 1);
}

TEST(DeferredIcon, TellsANullIconOnceMadeAndTakesPixmapsAddedToIt) {
    const QIcon empty = norvane::DeferredIcon([] { return QIcon(); });
    EXPECT_TRUE(empty.pixmap(16).isNull());
    EXPECT_TRUE(empty.isNull());

    QIcon added = norvane::DeferredIcon([] { return QIcon(); });
    QPixmap blue(8, 8);
    blue.fill(Qt::blue);
    added.addPixmap(blue);
    EXPECT_EQ(added.pixmap(8).toImage().pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_FALSE(added.isNull());
}

TEST(ApplicationStyle, IsTheChosenStyleWithTheSameExtensionButtonIcons) {
    // The tests' main() prepares the application as the program does.
    const QString name = norvane::ApplicationStyleName();
    ASSERT_FALSE(name.isEmpty());
    const std::unique_ptr<QStyle> chosen(QStyleFactory::create(name));
    ASSERT_NE(chosen, nullptr);
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_DialogOkButton}) {
        const QImage expected = chosen->standardIcon(icon).pixmap(16).toImage();
        const QImage given = QApplication::style()->standardIcon(icon).pixmap(16).toImage();
        ASSERT_FALSE(expected.isNull()) << icon;
        EXPECT_EQ(given, expected) << icon;
    }
}

TEST(BuiltInImage, ReadsTheProgramsPicturesAsQtsOwnReaderDoes) {
    for (const char* name : {":/MAINICON.xpm", ":/keypad.xpm", ":/LBKCUR.xpm", ":/worldmap.bmp"}) {
        const QString file = QString::fromLatin1(name);
        const QByteArray format = QFileInfo(file).suffix().toLower().toLatin1();
        const QImage expected(file);
        ASSERT_FALSE(expected.isNull()) << name;
        EXPECT_EQ(norvane::ReadBuiltInImage(file, format.constData()), expected) << name;
        QFile data(file);
        ASSERT_TRUE(data.open(QIODevice::ReadOnly));
        EXPECT_EQ(norvane::BuiltInImageFromData(data.readAll(), format.constData()), expected)
            << name;
    }
    EXPECT_TRUE(norvane::ReadBuiltInImage(QStringLiteral(":/no-such.xpm"), "xpm").isNull());
    EXPECT_TRUE(norvane::BuiltInImageFromData("not a picture", "xpm").isNull());
}

} // namespace
