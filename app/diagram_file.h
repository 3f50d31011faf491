// diagram_file.h - the declination diagram written to a file: of the type its name or the chosen
// filter gives, at a chosen width in pixels, replacing the file only once it is complete.
#pragma once

#include "declination_diagram.h"

#include <QFont>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace norvane {

// A type the diagram can be written as: the file dialog's filter, the suffixes that name it (the
// first is appended to a name without one) and Qt's writer format ("svg": a drawing).
struct DiagramType {
    QString Filter;
    QStringList Suffixes;
    QByteArray Format;
};

// PNG, JPEG (when Qt's image writers have it) and SVG, in this order.
const std::vector<DiagramType>& DiagramTypes();

// What a save did: the file written, or why nothing was.
struct DiagramSave {
    bool Written = false;
    QString Path;  // the name as written: with the type's suffix added where it had none
    QString Error; // "the type .xyz cannot be written", or the system's reason
};

// A diagram as a file holds it: cropped to what it paints (Content, in the layout's
// coordinates), under its title's lines, with a margin around; Size is the file's logical size.
struct DiagramPage {
    QRectF Content;
    QSizeF Size;
    double TitleHeight = 0;
};
DiagramPage LayOutDiagramPage(const DiagramGeometry& geometry, const QFont& font,
                              const QStringList& title);
// Paints the page from (0, 0): white, the title centred on top, the diagram below it.
void PaintDiagramPage(QPainter& painter, const DiagramPage& page, const DiagramGeometry& geometry,
                      const QFont& font, const QStringList& title);

// Writes the diagram laid out for size (logical pixels) in font, cropped to its content under
// the title's lines (LayOutDiagramPage), scaled to width pixels across (the height in
// proportion; 0 or less: the page's logical size), as the type the path's suffix names, else
// the one of chosenFilter (else PNG) with its suffix added. A suffix of no known type is refused.
// The file is written beside its name and renamed over it when complete, so that a failed save
// leaves an existing file as it was.
DiagramSave SaveDiagramFile(const QString& path, const QString& chosenFilter, double declination,
                            double convergence, QSize size, const QFont& font, int width,
                            const QStringList& title = {});

} // namespace norvane
