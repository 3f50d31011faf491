// image_control_test.cpp - the map's image control draws its picture in the screen's own pixels:
// at a scale factor of 2 (QT_SCALE_FACTOR=2, its own test) with twice the detail, not blown up;
// a picture given as a file is read when first drawn.
#include "platform/image_control.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ImageControl, DrawsThePictureInDevicePixels) {
    // One-pixel black lines 8 pixels apart over white: stretched to 1/8 (100 pixels) each pixel
    // holds one, to 1/4 (200 device pixels) every other.
    QImage picture(800, 400, QImage::Format_Grayscale8);
    picture.fill(255);
    for (int x = 0; x < picture.width(); x += 8)
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    norvane::TImage image;
    image.SetPicture(picture);
    image.resize(100, 50);
    image.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&image));

    const qreal ratio = image.devicePixelRatioF();
    if (const char* factor = std::getenv("QT_SCALE_FACTOR")) {
        EXPECT_EQ(ratio, std::atof(factor));
    }
    const QImage drawn = image.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QSize pixels(qRound(100 * ratio), qRound(50 * ratio));
    ASSERT_EQ(drawn.size(), pixels);
    const QImage expected = norvane::StretchBlackOnWhite(picture, pixels.width(), pixels.height())
                                .convertToFormat(QImage::Format_RGB32);
    int different = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            different += drawn.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(different, 0);
    // At twice the pixels every other column is black: the lines at the screen's resolution.
    int black = 0;
    for (int x = 0; x < pixels.width(); ++x)
        black += qGray(drawn.pixel(x, pixels.height() / 2)) < 128;
    EXPECT_EQ(black, ratio == 2 ? pixels.width() / 2 : pixels.width());
}

// Vertical one-pixel black lines every step pixels over white.
QImage Lines(int step) {
    QImage picture(64, 32, QImage::Format_Grayscale8);
    picture.fill(255);
    for (int x = 0; x < picture.width(); x += step)
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    return picture;
}

TEST(ImageControl, ReadsAPictureFileWhenFirstDrawnAndDrawsWhatItHolds) {
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("picture.bmp"));
    ASSERT_TRUE(Lines(4).save(file));
    norvane::TImage image;
    image.SetPictureFile(file);
    // Nothing is read until the picture is drawn: what the file holds then is what is shown.
    ASSERT_TRUE(Lines(2).save(file));
    image.resize(32, 16);
    image.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&image));

    const QImage drawn = image.grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    const QImage expected = norvane::StretchBlackOnWhite(Lines(2), drawn.width(), drawn.height())
                                .convertToFormat(QImage::Format_Grayscale8);
    EXPECT_TRUE(drawn == expected);
    EXPECT_TRUE(image.Picture() == Lines(2));

    // Read once: the file is not looked at again.
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_TRUE(image.Picture() == Lines(2));
    // A picture given directly replaces a file not read yet.
    image.SetPictureFile(file);
    image.SetPicture(Lines(8));
    EXPECT_TRUE(image.Picture() == Lines(8));
}

} // namespace
