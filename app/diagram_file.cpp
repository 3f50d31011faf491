// diagram_file.cpp - the declination diagram written to a file: of the type its name or the
// chosen filter gives, at a chosen width in pixels, replacing the file only once it is complete.
#include "diagram_file.h"

#include "print_module.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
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

namespace {

constexpr double kPageMargin = 10; // logical pixels around the content

// The title's font: the diagram's, bold, its family the one Qt measures with so that an SVG
// lays the text out as it was measured.
QFont TitleFont(const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    bold.setFamily(QFontInfo(bold).family());
    return bold;
}

} // namespace

DiagramPage LayOutDiagramPage(const DiagramGeometry& geometry, const QFont& font,
                              const QStringList& title) {
    // What the diagram paints, drawn once on a transparent picture with room around the layout
    // (labels may reach past it): the bounds of its painted pixels are the content to keep.
    const QRectF layout =
        QRectF(geometry.TrueNorthTip, geometry.Foot)
            .normalized()
            .united(QRectF(geometry.GridNorthTip, geometry.Foot).normalized())
            .united(QRectF(geometry.MagneticNorthTip, geometry.Foot).normalized());
    const double pad = 8 * QFontMetricsF(font).lineSpacing();
    const QRectF canvas = layout.adjusted(-pad, -pad, pad, pad);
    QImage drawn(canvas.size().toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.translate(-canvas.topLeft());
        PaintDiagram(painter, geometry, font);
    }
    int left = drawn.width(), top = drawn.height(), right = -1, bottom = -1;
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x)
            if (qAlpha(row[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    DiagramPage page;
    page.Content = right < 0 ? layout
                             : QRectF(QPointF(left, top), QPointF(right + 1, bottom + 1))
                                   .translated(canvas.topLeft())
                                   .adjusted(-2, -2, 2, 2);
    const QFontMetricsF metrics(TitleFont(font));
    double titleWidth = 0;
    for (const QString& line : title)
        titleWidth = std::max(titleWidth, metrics.horizontalAdvance(line));
    page.TitleHeight = title.isEmpty() ? 0 : metrics.lineSpacing() * title.size() + kPageMargin;
    page.Size = QSizeF(std::ceil(std::max(page.Content.width(), titleWidth) + 2 * kPageMargin),
                       std::ceil(page.TitleHeight + page.Content.height() + 2 * kPageMargin));
    return page;
}

void PaintDiagramPage(QPainter& painter, const DiagramPage& page, const DiagramGeometry& geometry,
                      const QFont& font, const QStringList& title) {
    painter.fillRect(QRectF(QPointF(0, 0), page.Size), Qt::white);
    const QFont bold = TitleFont(font);
    const QFontMetricsF metrics(bold);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    double y = kPageMargin + metrics.ascent();
    for (const QString& line : title) {
        painter.drawText(QPointF((page.Size.width() - metrics.horizontalAdvance(line)) / 2, y),
                         line);
        y += metrics.lineSpacing();
    }
    painter.save();
    painter.translate((page.Size.width() - page.Content.width()) / 2 - page.Content.left(),
                      kPageMargin + page.TitleHeight - page.Content.top());
    PaintDiagram(painter, geometry, font);
    painter.restore();
}

DiagramSave SaveDiagramFile(const QString& path, const QString& chosenFilter, double declination,
                            double convergence, QSize size, const QFont& font, int width,
                            const QStringList& title) {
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

    // The file holds the diagram cropped to what it paints, under its title.
    const DiagramGeometry geometry = LayoutDiagram(declination, convergence, QSizeF(size));
    const DiagramPage page = LayOutDiagramPage(geometry, font, title);
    const double scale = width > 0 ? width / page.Size.width() : 1.0;
    const QSize pixels(std::max(1, static_cast<int>(std::lround(page.Size.width() * scale))),
                       std::max(1, static_cast<int>(std::lround(page.Size.height() * scale))));

    QSaveFile file(save.Path);
    if (!file.open(QIODevice::WriteOnly)) {
        save.Error = file.errorString();
        return save;
    }
    bool drawn = false;
    QString drawError;
    if (type->Format == "svg") {
        const QRect box(QPoint(0, 0), page.Size.toSize());
        drawn = PaintSvg(
            {QString(), &file, pixels, box, QStringLiteral("Declination diagram")},
            [&](QPaintDevice& svg) {
                QPainter painter;
                if (!painter.begin(&svg))
                    return false;
                PaintDiagramPage(painter, page, geometry, font, title);
                return painter.end();
            },
            &drawError);
    } else {
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale, scale);
        PaintDiagramPage(painter, page, geometry, font, title);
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
