// chart_painting.cpp - the map's charts painted through the picture's projection onto any painter.
#include "chart_painting.h"

#include "chart_labels.h"
#include "map_projection.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace norvane {
namespace {

constexpr double kLabelSpacing = 260; // pixels along a line between two labels
constexpr double kLabelGap = 6;       // pixels kept free around each label

QColor LevelColour(double level) {
    if (level > 0)
        return QColor(192, 57, 43);
    if (level < 0)
        return QColor(41, 90, 160);
    return QColor(30, 132, 73);
}

const gis::FieldZone* ZoneNamed(const ChartLayers& layers, const char* name) {
    for (const gis::FieldZone& zone : layers.Mask)
        if (zone.Name == name)
            return &zone;
    return nullptr;
}

// The zone's polygons as one path, odd-even filled.
QPainterPath ZonePath(const gis::FieldZone& zone, QSizeF size) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const gis::ZonePolygon& polygon : zone.Polygons)
        for (const auto& ring : polygon.Rings) {
            QPolygonF points;
            for (const gis::GeoPoint& p : ring)
                points << MapPicturePoint(p.Longitude, p.Latitude, size);
            path.addPolygon(points);
            path.closeSubpath();
        }
    return path;
}

class Labeller {
  public:
    Labeller(QPainter& painter, const QRectF& area, const QFont& font)
        : Painter(painter), Area(area), Font(font), Metrics(font, painter.device()) {}

    // Places text centred on at unless it would leave the area, lie in the masked path or come
    // near a label placed before.
    bool Place(const QString& text, QPointF at, const QColor& colour,
               const QPainterPath* masked = nullptr) {
        QRectF box = Metrics.boundingRect(text).adjusted(-2, -1, 2, 1);
        box.moveCenter(at);
        if (!Area.contains(box) || (masked && masked->contains(at)))
            return false;
        const QRectF apart = box.adjusted(-kLabelGap, -kLabelGap, kLabelGap, kLabelGap);
        for (const QRectF& other : Taken)
            if (other.intersects(apart))
                return false;
        Taken.push_back(box);
        Painter.save();
        Painter.setFont(Font);
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(QColor(255, 255, 255, 215));
        Painter.drawRoundedRect(box, 2, 2);
        Painter.setPen(colour);
        Painter.drawText(box, Qt::AlignCenter, text);
        Painter.restore();
        Placed.push_back({text, at});
        return true;
    }

    std::vector<ChartLabel> Placed;

  private:
    QPainter& Painter;
    QRectF Area;
    QFont Font;
    QFontMetricsF Metrics;
    std::vector<QRectF> Taken;
};

void PaintZones(QPainter& painter, const ChartLayers& layers, QSizeF size) {
    for (const gis::FieldZone& zone : layers.Zones) {
        const bool blackout = zone.Name == "blackout";
        QPen pen(blackout ? QColor(200, 0, 0) : QColor(230, 126, 34), blackout ? 2 : 1.6);
        if (!blackout)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(blackout ? QColor(200, 0, 0, 40) : QColor(230, 126, 34, 25));
        painter.drawPath(ZonePath(zone, size));
    }
}

// The zone an element's lines are left out of: D and dD are not drawn where the compass cannot
// be relied on, nor dD where the declination turns so fast that its lines would run together.
QPainterPath MaskOf(const ChartLayers& layers, QSizeF size) {
    const ChartElement e = *layers.Request.Element;
    const gis::FieldZone* masked = e == ChartElement::D      ? ZoneNamed(layers, "blackout")
                                   : e == ChartElement::DDot ? ZoneNamed(layers, "caution")
                                                             : nullptr;
    return masked ? ZonePath(*masked, size) : QPainterPath();
}

void PaintLines(QPainter& painter, const ChartLayers& layers, const ChartCanvas& canvas,
                const QPainterPath& mask) {
    const ChartElement e = *layers.Request.Element;
    painter.save();
    if (!mask.isEmpty()) { // shaded, and the lines left out of it
        painter.setPen(QPen(QColor(90, 90, 90), 0.8));
        painter.setBrush(QColor(90, 90, 90, 90));
        painter.drawPath(mask);
        QPainterPath outside = mask;
        outside.addRect(QRectF(QPointF(0, 0), canvas.Size));
        painter.setClipPath(outside);
    }
    for (const gis::ContourLine& line : layers.Lines) {
        // The pieces where the compass cannot be relied on are left out, as the map's isogonic
        // lines leave them out: they lie in the shaded blackout zone.
        if (line.Blackout)
            continue;
        const QColor colour = LevelColour(line.Level);
        const bool zero = line.Level == 0;
        const bool fifth = std::fmod(std::fabs(std::round(line.Level / layers.Interval)), 5.0) == 0;
        QPen pen(colour, zero ? (e == ChartElement::I ? 3.0 : 2.2) : fifth ? 1.8 : 0.9);
        if (IsAnnualChange(e) && !zero)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        QPolygonF points;
        for (const gis::GeoPoint& p : line.Points)
            points << MapPicturePoint(p.Longitude, p.Latitude, canvas.Size);
        painter.drawPolyline(points);
    }
    painter.restore();
}

void LabelLines(const ChartLayers& layers, const ChartCanvas& canvas, const QPainterPath& mask,
                Labeller& labels) {
    const ChartElement e = *layers.Request.Element;
    for (const gis::ContourLine& line : layers.Lines) {
        if (line.Blackout) // not drawn, so not labelled
            continue;
        const QString text = LevelText(e, line.Level);
        const QColor colour = LevelColour(line.Level).darker(130);
        double walked = 0, next = kLabelSpacing / 3;
        for (std::size_t i = 1; i < line.Points.size(); ++i) {
            const QPointF a = MapPicturePoint(line.Points[i - 1].Longitude,
                                              line.Points[i - 1].Latitude, canvas.Size);
            const QPointF b =
                MapPicturePoint(line.Points[i].Longitude, line.Points[i].Latitude, canvas.Size);
            walked += std::hypot(b.x() - a.x(), b.y() - a.y());
            if (walked >= next && labels.Place(text, b, colour, mask.isEmpty() ? nullptr : &mask))
                next = walked + kLabelSpacing;
        }
    }
}

void PaintTracks(QPainter& painter, const ChartLayers& layers, const ChartCanvas& canvas,
                 Labeller& labels) {
    const QRectF& area = canvas.LabelArea;
    for (const PoleTrack& track : layers.Tracks) {
        if (track.Positions.empty())
            continue;
        const bool dip = std::string(track.Kind) == "dip";
        const QColor colour = dip ? QColor(170, 0, 170) : QColor(0, 128, 128);
        painter.setPen(QPen(colour, 1.6));
        painter.setBrush(Qt::NoBrush);
        QPolygonF points;
        for (const PolePosition& p : track.Positions)
            points << MapPicturePoint(p.Longitude, p.Latitude, canvas.Size);
        // The track, broken where it crosses the 180th meridian.
        QPolygonF part;
        for (int i = 0; i < points.size(); ++i) {
            if (i > 0 &&
                std::fabs(track.Positions[i].Longitude - track.Positions[i - 1].Longitude) > 180) {
                painter.drawPolyline(part);
                part.clear();
            }
            part << points[i];
        }
        painter.drawPolyline(part);
        // A dot each decade, a larger mark at the date's year (kept inside the label area when
        // the pole lies beyond 85 degrees or under the picture's foot).
        painter.setBrush(colour);
        std::size_t nearest = 0;
        for (std::size_t i = 0; i < track.Years.size(); ++i) {
            if (static_cast<int>(track.Years[i]) % 10 == 0)
                painter.drawEllipse(points[static_cast<int>(i)], 1.8, 1.8);
            if (std::fabs(track.Years[i] - layers.Year) <
                std::fabs(track.Years[nearest] - layers.Year))
                nearest = i;
        }
        QPointF mark = points[static_cast<int>(nearest)];
        mark.setY(
            std::clamp(mark.y(), area.top() + 4, std::max(area.top() + 4, area.bottom() - 4)));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawEllipse(mark, 4.5, 4.5);
        const PolePosition& p = track.Positions[nearest];
        const QString text =
            QStringLiteral("%1 %2 %3: %4° %5")
                .arg(track.Where == Hemisphere::North ? QStringLiteral("N") : QStringLiteral("S"),
                     QString::fromLatin1(track.Kind))
                .arg(static_cast<int>(track.Years[nearest]))
                .arg(std::fabs(p.Latitude), 0, 'f', 1)
                .arg(p.Latitude >= 0 ? QStringLiteral("N") : QStringLiteral("S"));
        // Below a northern mark, above a southern one; the other side, then nearer, when that
        // leaves the area or meets another label.
        const double side = track.Where == Hemisphere::North ? 1 : -1;
        bool placed = false;
        for (const double across : {0.0, -80.0, 80.0, -160.0, 160.0})
            for (const double down : {14 * side, -14 * side, 28 * side, -28 * side, 42 * side})
                placed = placed || labels.Place(text, mark + QPointF(across, down), colour);
    }
}

} // namespace

QString LevelText(ChartElement element, double level) {
    return QString::fromStdString(ChartLevelLabel(element, level));
}

std::vector<ChartLabel> PaintChart(QPainter& painter, const ChartLayers& layers,
                                   const ChartCanvas& canvas) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = canvas.Font;
    if (font.pixelSize() <= 0)
        font.setPixelSize(10);
    Labeller labels(painter, canvas.LabelArea, font);
    PaintZones(painter, layers, canvas.Size);
    const bool lines = layers.Request.Element && layers.Interval > 0;
    const QPainterPath mask = lines ? MaskOf(layers, canvas.Size) : QPainterPath();
    if (lines)
        PaintLines(painter, layers, canvas, mask);
    // The poles' labels first, so that the lines' labels keep clear of them.
    PaintTracks(painter, layers, canvas, labels);
    if (lines)
        LabelLines(layers, canvas, mask, labels);
    painter.restore();
    return labels.Placed;
}

} // namespace norvane
