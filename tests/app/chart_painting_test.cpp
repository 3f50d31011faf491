// chart_painting_test.cpp - the charts painted on an image from made-up layers: the lines through
// the picture's projection, left out of the masked zone, heavier every fifth level, and the
// labels inside the area given.
#include "chart_painting.h"

#include "map_projection.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace norvane;

// A meridian line of level at longitude, from 70 S to 70 N.
gis::ContourLine Meridian(double level, double longitude, bool blackout = false) {
    gis::ContourLine line{level, {}, blackout};
    for (double latitude = -70; latitude <= 70; latitude += 1)
        line.Points.push_back({longitude, latitude});
    return line;
}

// A square zone from west to east and south to north.
gis::FieldZone Square(const char* name, double west, double east, double south, double north) {
    gis::ZonePolygon polygon;
    polygon.Rings.push_back(
        {{west, north}, {east, north}, {east, south}, {west, south}, {west, north}});
    return {name, 2000, {polygon}};
}

// How much redder than green a pixel is.
int Redness(QRgb c) {
    return std::max(0, qRed(c) - qGreen(c));
}

TEST(ChartPainting, LinesFollowTheProjectionLeaveTheMaskAndKeepTheirLabelsInside) {
    ChartLayers layers;
    layers.Request.Element = ChartElement::D;
    layers.Interval = 10;
    layers.Lines = {Meridian(10, -90), Meridian(50, 0), Meridian(20, 90, true)};
    layers.Mask = {Square("blackout", -20, 20, -70, -30)};
    const QSize size(720, 340);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRectF area(0, 0, 720, 300);
    const auto labels = PaintChart(painter, layers, {QSizeF(size), area, QFont()});
    painter.end();

    const auto at = [&](double longitude, double latitude) {
        return MapPicturePoint(longitude, latitude, QSizeF(size)).toPoint();
    };
    // The redness summed across a line at a latitude, pixels within 6 of its meridian.
    const auto across = [&](double longitude, double latitude) {
        int sum = 0;
        const QPoint p = at(longitude, latitude);
        for (int x = p.x() - 6; x <= p.x() + 6; ++x)
            sum += Redness(image.pixel(x, p.y()));
        return sum;
    };
    // East declination red, on its meridian.
    EXPECT_GT(across(-90, 10), 100);
    // The fifth level heavier: 50° has more red across it than 10°.
    EXPECT_GT(across(0, 20), across(-90, 20) * 3 / 2);
    // Not inside the masked zone, which is shaded grey, nor where the line is marked Blackout.
    EXPECT_EQ(across(0, -50), 0);
    EXPECT_LT(qGray(image.pixel(at(10, -50))), 240);
    EXPECT_EQ(across(90, 0), 0);
    // Labels with the element's style, inside the area, none inside the mask.
    ASSERT_FALSE(labels.empty());
    for (const ChartLabel& label : labels) {
        EXPECT_TRUE(label.Text == QStringLiteral("10°E") || label.Text == QStringLiteral("50°E"))
            << label.Text.toStdString();
        EXPECT_TRUE(area.contains(label.Position));
        EXPECT_LT(label.Position.y(), 295);
        EXPECT_FALSE(label.Position.y() > at(0, -30).y() && std::abs(label.Position.x() - 360) < 5);
    }
}

} // namespace
