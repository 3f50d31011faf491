// chart_painting.h - the map's charts painted: the layers through the picture's projection onto
// any painter (the window, an image, an SVG drawing, a printer's page).
#pragma once

#include "chart_compute.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace norvane {

// What a painting is for: the picture's size (the projection stretches the world over it), the
// part of it where labels may go (inside the picture and clear of whatever covers its foot), and
// the labels' font (its pixel size is kept; 10 pixels when it has none).
struct ChartCanvas {
    QSizeF Size;
    QRectF LabelArea;
    QFont Font;
};

// A label as the painting placed it, centred on Position.
struct ChartLabel {
    QString Text;
    QPointF Position;
};

// Paints the layers: the zones asked for; the element's lines, heavier every fifth level and at
// the dip equator or zero change, dashed for an annual change, left out inside the blackout zone
// (H below 2000 nT) for D and dD and inside the caution zone (below 6000 nT) for dD, which are
// shaded instead, each line labelled along its length inside LabelArea and never touching
// another label; the poles' tracks with a dot each decade and a mark and label at the date's
// year. Returns the labels placed.
std::vector<ChartLabel> PaintChart(QPainter& painter, const ChartLayers& layers,
                                   const ChartCanvas& canvas);

// The text of a level as its line is labelled (chart_labels.h).
QString LevelText(ChartElement element, double level);

} // namespace norvane
