// diagram_file.cpp - the declination diagram written to a file: of the type its name or the
// chosen filter gives, at a chosen width in pixels, replacing the file only once it is complete.
#include "diagram_file.h"

#include "print_module.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <cmath>

namespace norvane {

const std::vector<DiagramType>& DiagramTypes() {
    static const std::vector<DiagramType> types = [] {
        std::vector<DiagramType> list{
            {QStringLiteral("PNG image (*.png)"), {QStringLiteral("png")}, "png"}};
        if (QImageWriter::supportedImageFormats().contains("jpeg"))
            list.push_back({QStringLiteral("JPEG image (*.jpg *.jpeg)"),
                            {QStringLiteral("jpg"), QStringLiteral("jpeg")},
                            "jpeg"});
        list.push_back({QStringLiteral("SVG drawing (*.svg)"), {QStringLiteral("svg")}, "svg"});
        return list;
    }();
    return types;
}

DiagramSave SaveDiagramFile(const QString& path, const QString& chosenFilter, double declination,
                            double convergence, QSize size, const QFont& font, int width) {
    DiagramSave save;
    save.Path = path;
    const QString suffix = QFileInfo(path).suffix().toLower();
    const DiagramType* type = nullptr;
    for (const DiagramType& t : DiagramTypes()) {
        if (suffix.isEmpty() ? t.Filter == chosenFilter : t.Suffixes.contains(suffix))
            type = &t;
    }
    if (type == nullptr && suffix.isEmpty())
        type = &DiagramTypes().front();
    if (type == nullptr) {
        QStringList known;
        for (const DiagramType& t : DiagramTypes())
            known << QStringLiteral(".") + t.Suffixes.join(QStringLiteral(", ."));
        save.Error = QStringLiteral("the type .%1 cannot be written (only %2)")
                         .arg(suffix, known.join(QStringLiteral(", ")));
        return save;
    }
    if (suffix.isEmpty())
        save.Path += QStringLiteral(".") + type->Suffixes.front();

    const double scale = width > 0 ? static_cast<double>(width) / size.width() : 1.0;
    const QSize pixels(std::max(1, static_cast<int>(std::lround(size.width() * scale))),
                       std::max(1, static_cast<int>(std::lround(size.height() * scale))));
    const DiagramGeometry geometry = LayoutDiagram(declination, convergence, QSizeF(size));

    QSaveFile file(save.Path);
    if (!file.open(QIODevice::WriteOnly)) {
        save.Error = file.errorString();
        return save;
    }
    bool drawn = false;
    QString drawError;
    if (type->Format == "svg") {
        drawn = PaintSvg(
            {QString(), &file, pixels, QRect(QPoint(0, 0), size),
             QStringLiteral("Declination diagram")},
            [&](QPaintDevice& svg) {
                QPainter painter;
                if (!painter.begin(&svg))
                    return false;
                painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
                PaintDiagram(painter, geometry, font);
                return painter.end();
            },
            &drawError);
    } else {
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale, scale);
        PaintDiagram(painter, geometry, font);
        painter.end();
        QImageWriter writer(&file, type->Format);
        drawn = writer.write(image);
        if (!drawn)
            drawError = writer.errorString();
    }
    // A failed write shows in the file's own error first: the system's reason.
    if (!drawn || file.error() != QFileDevice::NoError) {
        save.Error = file.error() != QFileDevice::NoError ? file.errorString()
                     : drawError.isEmpty()                ? QStringLiteral("the drawing failed")
                                                          : drawError;
        file.cancelWriting();
        return save;
    }
    if (!file.commit()) {
        save.Error = file.errorString();
        return save;
    }
    save.Written = true;
    return save;
}

} // namespace norvane
