// chart_export.cpp - the map as File, Export Map writes it and Print prints it, without the
// window's controls.
#include "chart_export.h"

#include "chart_painting.h"
#include "map_overlay.h"
#include "platform/image_control.h"
#include "print_module.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace norvane {
namespace {

// A font of pixelSize pixels whose family is the one Qt measures with, so that a drawing that
// names its font (SVG) lays its text out as it was measured.
QFont MeasuredFont(const QFont& base, int pixelSize, bool bold = false) {
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setFamily(QFontInfo(font).family());
    return font;
}

// The legend's box for lines in font on the painter's device, its top-left corner at origin.
QRectF LegendBox(QPainter& painter, const QStringList& lines, const QFont& font, QPointF origin) {
    const QFontMetricsF metrics(font, painter.device());
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const double pad = metrics.height() / 3;
    return QRectF(origin, QSizeF(width + 2 * pad, metrics.lineSpacing() * lines.size() + 2 * pad));
}

void PaintLegend(QPainter& painter, const QStringList& lines, const QFont& font,
                 const QRectF& box) {
    const QFontMetricsF metrics(font, painter.device());
    const double pad = metrics.height() / 3;
    painter.setPen(QPen(QColor(119, 119, 119), 0));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(box);
    painter.setPen(Qt::black);
    painter.setFont(font);
    double y = box.top() + pad + metrics.ascent();
    for (const QString& line : lines) {
        painter.drawText(QPointF(box.left() + pad, y), line);
        y += metrics.lineSpacing();
    }
}

} // namespace

void PaintMapScene(QPainter& painter, const MapScene& scene, const QRectF& target) {
    const QSizeF size = scene.Picture->size();
    painter.save();
    painter.setClipRect(target);
    painter.translate(target.topLeft());
    painter.scale(target.width() / size.width(), target.height() / size.height());
    painter.setRenderHint(QPainter::Antialiasing);
    // The picture at the target's resolution (at most 4000 pixels across), so that its coasts
    // stay sharp.
    const QRectF device = painter.transform().mapRect(QRectF(QPointF(0, 0), size));
    const int across = std::clamp(static_cast<int>(std::lround(device.width())), 1, 4000);
    const int down =
        std::max(1, static_cast<int>(std::lround(across * size.height() / size.width())));
    // One bit a pixel, which a PDF and a printer take as such.
    painter.drawImage(QRectF(QPointF(0, 0), size),
                      StretchBlackOnWhite(scene.Picture->Picture(), across, down)
                          .convertToFormat(QImage::Format_Mono));
    if (scene.Overlay)
        scene.Overlay->PaintOn(painter);
    if (scene.Charts)
        PaintChart(painter, *scene.Charts,
                   {size, QRectF(QPointF(0, 0), size), MeasuredFont(scene.Picture->font(), 10)});
    if (!scene.Legend.isEmpty()) { // in the bottom-left corner
        const QFont font = MeasuredFont(scene.Picture->font(), 11);
        QRectF box = LegendBox(painter, scene.Legend, font, QPointF(6, 0));
        box.moveBottom(size.height() - 6);
        PaintLegend(painter, scene.Legend, font, box);
    }
    painter.restore();
}

bool ExportMapScene(const MapScene& scene, const QString& path, int width, int height) {
    const QRectF target(0, 0, width, height);
    const auto paint = [&](QPaintDevice& device) {
        QPainter painter(&device);
        PaintMapScene(painter, scene, target);
        return painter.end();
    };
    const QString lower = path.toLower();
    if (lower.endsWith(QStringLiteral(".svg")))
        return PaintSvg({path, nullptr, QSize(width, height), QRect(0, 0, width, height),
                         QStringLiteral("Norvane map")},
                        paint) &&
               QFileInfo(path).size() > 0;
    if (lower.endsWith(QStringLiteral(".pdf"))) {
        QPdfWriter pdf(path);
        pdf.setResolution(72);
        pdf.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        return paint(pdf) && QFileInfo(path).size() > 0;
    }
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    paint(image);
    return image.save(path, "PNG");
}

bool PrintMapScene(const MapScene& scene, const QString& heading, QWidget* dialogParent,
                   const QString& pdfPath) {
    return PrintPage(dialogParent, pdfPath, [&](QPainter& painter, const QRectF& page) {
        // The heading over the map, its text a fortieth of the page's height high; the map fitted
        // to the page's width (or to the height left); the legend below it, in a smaller size.
        const QFont title = MeasuredFont(scene.Picture->font(),
                                         std::max(1, static_cast<int>(page.height() / 40)), true);
        const QFont small =
            MeasuredFont(scene.Picture->font(), std::max(1, static_cast<int>(page.height() / 60)));
        const QFontMetricsF metrics(title, painter.device());
        painter.setFont(title);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(page.left(), page.top() + metrics.ascent()),
                         metrics.elidedText(heading, Qt::ElideRight, page.width()));
        const double top = page.top() + metrics.lineSpacing() * 1.5;
        const QRectF legend = LegendBox(painter, scene.Legend, small, QPointF(page.left(), 0));
        const QSizeF room(page.width(), page.bottom() - top - legend.height() - metrics.height());
        const QSizeF map = QSizeF(scene.Picture->size()).scaled(room, Qt::KeepAspectRatio);
        const QRectF target(QPointF(page.left() + (page.width() - map.width()) / 2, top), map);
        MapScene drawn = scene;
        drawn.Legend.clear();
        PaintMapScene(painter, drawn, target);
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(target);
        if (!scene.Legend.isEmpty())
            PaintLegend(painter, scene.Legend, small,
                        legend.translated(target.left() - page.left(),
                                          target.bottom() + metrics.height() / 2));
    });
}

} // namespace norvane
