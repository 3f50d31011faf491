// chart_export.h - the map as File, Export Map writes it and Print prints it: the picture, the
// lines and charts over it and a legend that says what is drawn, without the window's controls.
#pragma once

#include "chart_compute.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

class QPainter;
class QWidget;

namespace norvane {

class TImage;
class TMapOverlay;

// What an export shows. Picture is the map's picture control, whose size is the scene's logical
// size; Overlay the map's lines widget, painted without its own legend (null: none shown).
struct MapScene {
    TImage* Picture = nullptr;
    TMapOverlay* Overlay = nullptr;
    std::shared_ptr<const ChartLayers> Charts; // null: none shown
    QStringList Legend; // its lines: the model, date and elevation, then what is drawn
};

// Paints the scene stretched over target: the picture, the lines, the charts and the legend in
// its bottom-left corner, the legend's text measured on the painter's own device.
void PaintMapScene(QPainter& painter, const MapScene& scene, const QRectF& target);

// Writes the scene at width x height pixels as PNG, SVG or PDF (by the file's ending); false
// when it could not be written.
bool ExportMapScene(const MapScene& scene, const QString& path, int width, int height);

// Prints the scene on one landscape page: heading on top, the map below fitted to the page with
// its shape kept; through the print dialog parented to dialogParent, or without a dialog into
// the PDF file pdfPath when it is given. False when nothing was printed (the dialog cancelled,
// or the print module missing, which a message box then reports).
bool PrintMapScene(const MapScene& scene, const QString& heading, QWidget* dialogParent,
                   const QString& pdfPath = {});

} // namespace norvane
