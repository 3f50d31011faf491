// chart_export.cpp - the map as File, Export Map writes it and Print prints it, without the
// window's controls.
#include "chart_export.h"

#include "chart_painting.h"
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

void PaintLegend(QPainter& painter, const QStringList& lines, const QFont& font, QSizeF size) {
    if (lines.isEmpty())
        return;
    const QFontMetricsF metrics(font, painter.device());
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const double pad = 4;
    const double height = metrics.lineSpacing() * lines.size();
    const QRectF box(6, size.height() - height - 2 * pad - 6, width + 2 * pad, height + 2 * pad);
    painter.setPen(QPen(QColor(119, 119, 119), 1));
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
    painter.drawImage(QRectF(QPointF(0, 0), size),
                      StretchBlackOnWhite(scene.Picture->Picture(), across, down));
    if (scene.Overlay)
        scene.Overlay->render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
    if (scene.Charts)
        PaintChart(painter, *scene.Charts,
                   {size, QRectF(QPointF(0, 0), size), MeasuredFont(scene.Picture->font(), 10)});
    PaintLegend(painter, scene.Legend, MeasuredFont(scene.Picture->font(), 11), size);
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
        // The heading over the map, a fiftieth of the page's height high.
        const QFont font = MeasuredFont(scene.Picture->font(),
                                        std::max(1, static_cast<int>(page.height() / 50)), true);
        painter.setFont(font);
        const QFontMetricsF metrics(font, painter.device());
        const QRectF head(page.left(), page.top(), page.width(), metrics.lineSpacing() * 1.6);
        painter.drawText(head, Qt::AlignLeft | Qt::AlignTop,
                         metrics.elidedText(heading, Qt::ElideRight, page.width()));
        const QRectF room(page.left(), head.bottom(), page.width(), page.bottom() - head.bottom());
        const QSizeF map = QSizeF(scene.Picture->size()).scaled(room.size(), Qt::KeepAspectRatio);
        PaintMapScene(
            painter, scene,
            QRectF(QPointF(room.left() + (room.width() - map.width()) / 2, room.top()), map));
    });
}

} // namespace norvane
