// print_module_entry.cpp - the entries of zelkori-print.so: an SVG drawing painted on Qt's SVG
// generator, and a window printed through the system's print dialog.
#include "print_module.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRectF>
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

extern "C" __attribute__((visibility("default"))) bool
NorvanePrintPage(QWidget* dialogParent, const QString& pdfPath, const norvane::PaintPage& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!pdfPath.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
    } else {
        QPrintDialog dialog(&printer, dialogParent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    QPainter painter(&printer);
    if (!painter.isActive())
        return false;
    paint(painter, QRectF(painter.viewport()));
    return painter.end();
}
