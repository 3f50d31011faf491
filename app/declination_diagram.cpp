// declination_diagram.cpp - the declination diagram of topographic maps: true north, grid north
// and magnetic north from one foot, each angle labelled; its geometry and its painting.
#include "declination_diagram.h"

#include "angle_text.h"
#include "field_elements.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace norvane {
namespace {

constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kMargin = 0.16; // of the area, for the labels

QString EastWest(double degrees) {
    return QString::fromStdString(DegreesMinutes(degrees)) +
           (degrees >= 0 ? QStringLiteral(" E") : QStringLiteral(" W"));
}

// A convergence that reads 0°00′ (below half a minute of arc either way).
constexpr double kNoConvergence = 0.5 / 60;

// The drawn directions of grid and magnetic north: each at least kMinimumSpread from true north
// (up) and from each other, on the side of true north its angle lies, in the order of the angles.
// Grid north with no convergence to show lies on true north, and magnetic north keeps its
// distance from both.
void Spread(DiagramGeometry& g) {
    struct Line {
        double Angle;
        double* Drawn;
    };
    if (std::fabs(g.Convergence) < kNoConvergence) {
        g.GridNorthDrawn = 0;
        const double wanted = std::max(std::fabs(g.Declination), kMinimumSpread);
        g.NotToScale = wanted != std::fabs(g.Declination);
        g.MagneticNorthDrawn = (g.Declination < 0 ? -1 : 1) * wanted;
        return;
    }
    Line lines[] = {{g.Convergence, &g.GridNorthDrawn}, {g.Declination, &g.MagneticNorthDrawn}};
    // An angle of exactly 0 goes to the side away from the other line.
    const auto side = [&](const Line& l, const Line& other) {
        if (l.Angle != 0)
            return l.Angle > 0 ? 1 : -1;
        return other.Angle > 0 ? -1 : 1;
    };
    const int sides[] = {side(lines[0], lines[1]), side(lines[1], lines[0])};
    for (int s : {1, -1}) {
        double previous = 0; // true north
        Line* ordered[2];
        int count = 0;
        for (int i = 0; i < 2; ++i)
            if (sides[i] == s)
                ordered[count++] = &lines[i];
        if (count == 2 && std::fabs(ordered[0]->Angle) > std::fabs(ordered[1]->Angle))
            std::swap(ordered[0], ordered[1]);
        for (int i = 0; i < count; ++i) {
            const double wanted = std::max(std::fabs(ordered[i]->Angle), previous + kMinimumSpread);
            if (wanted != std::fabs(ordered[i]->Angle))
                g.NotToScale = true;
            *ordered[i]->Drawn = s * wanted;
            previous = wanted;
        }
    }
}

// A five-pointed star around centre.
QPolygonF Star(QPointF centre, double radius) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? radius : radius * 0.4;
        star << Towards(centre, i * 36.0, r);
    }
    return star;
}

// A label beside the tip of a line, pushed outwards along the line.
QRectF LabelBox(const QFontMetricsF& m, QPointF tip, double degrees, const QString& text,
                double lineHeight, int lines) {
    const QSizeF size(
        std::max(m.horizontalAdvance(text), m.horizontalAdvance(QStringLiteral("MMM"))),
        lineHeight * lines);
    const QPointF centre = Towards(tip, degrees, lineHeight * 0.6 + size.height() / 2);
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

} // namespace

QPointF Towards(QPointF foot, double degrees, double length) {
    return foot +
           QPointF(std::sin(degrees * kRadians) * length, -std::cos(degrees * kRadians) * length);
}

DiagramGeometry LayoutDiagram(double declination, double convergence, QSizeF size) {
    DiagramGeometry g;
    g.Declination = declination;
    g.Convergence = convergence;
    g.GridNorthDrawn = convergence;
    g.MagneticNorthDrawn = declination;
    Spread(g);
    // Lines that point below the horizontal need the foot in the middle, others stand on it.
    const double widest =
        std::max({std::fabs(g.GridNorthDrawn), std::fabs(g.MagneticNorthDrawn), 0.0});
    const double w = size.width(), h = size.height();
    const double margin = kMargin * std::min(w, h);
    if (widest > 90) {
        g.Foot = QPointF(w / 2, h / 2);
        g.Length = std::min(w, h) / 2 - margin;
    } else {
        const double reach = std::max(std::sin(widest * kRadians), 0.25); // sideways, per length
        g.Foot = QPointF(w / 2, h - margin * 0.6);
        g.Length = std::min(h - 1.6 * margin, (w / 2 - margin) / reach);
    }
    g.Length = std::max(g.Length, 1.0);
    g.GridDeclination = WrappedDegrees(declination - convergence);
    g.ArcSpan = WrappedDegrees(g.MagneticNorthDrawn - g.GridNorthDrawn);
    g.TrueNorthTip = Towards(g.Foot, 0, g.Length);
    g.GridNorthTip = Towards(g.Foot, g.GridNorthDrawn, g.Length);
    g.MagneticNorthTip = Towards(g.Foot, g.MagneticNorthDrawn, g.Length);
    return g;
}

void PaintDiagram(QPainter& p, const DiagramGeometry& g, const QFont& font) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    const QFontMetricsF m(font);
    const double lineHeight = m.height();
    const QPen line(Qt::black, std::max(1.0, g.Length / 200));
    p.setPen(line);

    // True north: a line ending in a star.
    const double star = std::max(4.0, lineHeight * 0.55);
    p.drawLine(g.Foot, Towards(g.Foot, 0, g.Length - star));
    p.setBrush(Qt::black);
    p.drawPolygon(Star(g.TrueNorthTip, star));

    // Grid north: a line labelled GN.
    p.setBrush(Qt::NoBrush);
    p.drawLine(g.Foot, g.GridNorthTip);

    // Magnetic north: a line with a half arrowhead, on the side away from true north.
    p.drawLine(g.Foot, g.MagneticNorthTip);
    const double head = std::max(6.0, g.Length / 8);
    const double away = g.MagneticNorthDrawn >= 0 ? 1 : -1;
    QPolygonF barb;
    barb << g.MagneticNorthTip
         << Towards(g.MagneticNorthTip, g.MagneticNorthDrawn + 180 - away * 14, head)
         << Towards(g.MagneticNorthTip, g.MagneticNorthDrawn + 180, head * 0.85);
    p.setBrush(Qt::black);
    p.drawPolygon(barb);
    p.setBrush(Qt::NoBrush);

    // Labels at the tips: the name and the angle from true north.
    const auto label = [&](QPointF tip, double drawn, const QString& name, const QString& angle) {
        const QString text = angle.isEmpty() ? name : name + QLatin1Char('\n') + angle;
        const QRectF box = LabelBox(m, tip, drawn, angle.isEmpty() ? name : angle, lineHeight,
                                    angle.isEmpty() ? 1 : 2);
        p.drawText(box, Qt::AlignCenter, text);
    };
    label(g.TrueNorthTip, 0, QString(), QString());
    label(g.GridNorthTip, g.GridNorthDrawn, QStringLiteral("GN"), EastWest(g.Convergence));
    label(g.MagneticNorthTip, g.MagneticNorthDrawn, QStringLiteral("MN"), EastWest(g.Declination));

    // The grid declination on an arc from grid north to magnetic north.
    const double arcRadius = g.Length * 0.45;
    const QRectF arcBox(g.Foot - QPointF(arcRadius, arcRadius),
                        QSizeF(2 * arcRadius, 2 * arcRadius));
    QPen arcPen(Qt::darkGray, 1, Qt::DashLine);
    p.setPen(arcPen);
    // Qt's arcs start at 3 o'clock and run counter-clockwise, in sixteenths of a degree.
    p.drawArc(arcBox, static_cast<int>(std::lround((90 - g.GridNorthDrawn) * 16)),
              static_cast<int>(std::lround(-g.ArcSpan * 16)));
    p.setPen(line);
    // Its label just inside the arc, on a white ground so that a line behind stays readable.
    const double middle = g.GridNorthDrawn + g.ArcSpan / 2;
    const QString gridDeclination = EastWest(g.GridDeclination);
    const QPointF at = Towards(g.Foot, middle, arcRadius - lineHeight * 0.9);
    const double width = m.horizontalAdvance(gridDeclination);
    const QRectF box(at - QPointF(width / 2 + 2, lineHeight / 2), QSizeF(width + 4, lineHeight));
    p.fillRect(box, Qt::white);
    p.drawText(box, Qt::AlignCenter, gridDeclination);

    if (g.NotToScale) {
        QFont italic = font;
        italic.setItalic(true);
        p.setFont(italic);
        p.drawText(QRectF(0, g.Foot.y() + lineHeight * 0.3, g.Foot.x() * 2, lineHeight),
                   Qt::AlignCenter, QStringLiteral("not to scale"));
    }
    p.restore();
}

TDeclinationDiagram::TDeclinationDiagram(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DeclinationDiagram"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void TDeclinationDiagram::SetAngles(double declination, double convergence) {
    ShownDeclination = declination;
    ShownConvergence = convergence;
    update();
}

DiagramGeometry TDeclinationDiagram::Geometry() const {
    return GeometryAt(size());
}

DiagramGeometry TDeclinationDiagram::GeometryAt(QSizeF size) const {
    return LayoutDiagram(ShownDeclination, ShownConvergence, size);
}

QSize TDeclinationDiagram::sizeHint() const {
    return {280, 300};
}

QSize TDeclinationDiagram::minimumSizeHint() const {
    return {160, 170};
}

void TDeclinationDiagram::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintDiagram(painter, Geometry(), font());
}

} // namespace norvane
