// print_module_entry.cpp - the entries of zelkori-print.so: an SVG drawing painted on Qt's SVG
// generator, and a window printed through the system's print dialog.
#include "print_module.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgGenerator>
#include <QWidget>

extern "C" __attribute__((visibility("default"))) bool
NorvanePaintSvg(const norvane::SvgDrawing& drawing, const norvane::PaintOn& paint) {
    QSvgGenerator svg;
    if (drawing.Device != nullptr)
        svg.setOutputDevice(drawing.Device);
    else
        svg.setFileName(drawing.FileName);
    svg.setSize(drawing.Size);
    svg.setViewBox(drawing.ViewBox);
    svg.setTitle(drawing.Title);
    return paint(svg);
}

extern "C" __attribute__((visibility("default"))) void NorvanePrintWidget(QWidget* source,
                                                                          QWidget* dialogParent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, dialogParent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    const QSize size = source->size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.scale(static_cast<double>(size.width()) / source->width(),
                  static_cast<double>(size.height()) / source->height());
    source->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}
