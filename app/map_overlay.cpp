// map_overlay.cpp - the lines of equal declination and of its annual change drawn over the map
// picture, with the weak-field regions and a legend.
#include "map_overlay.h"

#include "chart_labels.h"
#include "map_projection.h"
#include "platform/program_settings.h"
#include "real48.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace norvane {
namespace {

// Labels along a line: the first this far from its start, then one every kLabelSpacing pixels.
constexpr double kFirstLabel = 90;
constexpr double kLabelSpacing = 280;

QString DeclinationLabel(double level) {
    return QString::fromStdString(ChartLevelLabel(ChartElement::D, level));
}

// The change in minutes of arc a year, as the chart of dD labels it.
QString ChangeLabel(double minutes) {
    return QString::fromStdString(ChartLevelLabel(ChartElement::DDot, minutes / 60));
}

QString Swatch(const QColor& colour, const char* glyph) {
    return QStringLiteral("<span style=\"color:%1\">%2</span>")
        .arg(colour.name(), QString::fromUtf8(glyph));
}

} // namespace

QColor TMapOverlay::LineColour(double declination) {
    if (declination == 0)
        return QColor(0, 150, 0);
    return declination > 0 ? QColor(210, 0, 0) : QColor(0, 60, 210);
}

QColor TMapOverlay::ChangeColour(double change) {
    if (change == 0)
        return QColor(90, 90, 90);
    return change > 0 ? QColor(190, 0, 190) : QColor(0, 140, 140);
}

QColor TMapOverlay::WeakFieldShade() {
    return QColor(255, 190, 0, 90);
}

QColor TMapOverlay::WeakFieldTint() {
    const QColor shade = WeakFieldShade();
    const auto over = [&](int channel) {
        return (channel * shade.alpha() + 255 * (255 - shade.alpha()) + 127) / 255;
    };
    return QColor(over(shade.red()), over(shade.green()), over(shade.blue()));
}

TMapOverlay::TMapOverlay(QWidget* picture) : QWidget(picture) {
    setObjectName(QStringLiteral("MapOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(picture->rect());
    picture->installEventFilter(this);

    Legend = new QLabel(this);
    Legend->setObjectName(QStringLiteral("Legend"));
    Legend->setTextFormat(Qt::RichText);
    Legend->setAttribute(Qt::WA_TransparentForMouseEvents);
    Legend->setAutoFillBackground(true);
    Legend->setFrameStyle(QFrame::Box | QFrame::Plain);
    Legend->setMargin(2);
    QFont small = font();
    small.setPixelSize(10);
    Legend->setFont(small);
    UpdateLegend();
}

bool TMapOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void TMapOverlay::SetLayers(std::shared_ptr<const OverlayLayers> layers) {
    Shown = std::move(layers);
    WeakMask = QImage();
    if (Shown) {
        const gis::GridLayout& g = Shown->Layout;
        WeakMask = QImage(g.Columns, g.Rows, QImage::Format_ARGB32_Premultiplied);
        WeakMask.fill(Qt::transparent);
        const QRgb shade = qPremultiply(WeakFieldShade().rgba());
        for (int r = 0; r < g.Rows; ++r)
            for (int c = 0; c < g.Columns; ++c)
                if (Shown->Weak[static_cast<std::size_t>(r) * g.Columns + c])
                    WeakMask.setPixel(c, r, shade);
    }
    UpdateLegend();
    update();
}

void TMapOverlay::SetProblem(const QString& problem) {
    Problem = problem;
    UpdateLegend();
}

void TMapOverlay::SetLegendWanted(bool wanted) {
    LegendWanted = wanted;
    PlaceLegend();
}

void TMapOverlay::SetKinds(bool isogonic, bool annualChange) {
    Isogonic = isogonic;
    AnnualChange = annualChange;
    UpdateLegend();
    update();
}

void TMapOverlay::UpdateLegend() {
    QStringList rows;
    if (Isogonic) {
        rows << QStringLiteral("Isogonic lines every %1\u00b0:").arg(kIsogonicInterval)
             << Swatch(LineColour(1), "\u2501\u2501") + QStringLiteral(" East declination")
             << Swatch(LineColour(-1), "\u2501\u2501") + QStringLiteral(" West declination")
             << Swatch(LineColour(0), "\u2501\u2501") + QStringLiteral(" Agonic line 0\u00b0");
    }
    if (AnnualChange) {
        rows << QStringLiteral("Annual change of D, \u2032/yr, every %1\u2032/yr where H \u2265 "
                               "6000 nT:")
                    .arg(kAnnualChangeInterval)
             << Swatch(ChangeColour(1), "- - -") + QStringLiteral(" eastward (+)")
             << Swatch(ChangeColour(-1), "- - -") + QStringLiteral(" westward (\u2212)")
             << Swatch(ChangeColour(0), "- - -") + QStringLiteral(" no change (0)");
    }
    if (Isogonic || AnnualChange) {
        rows << Swatch(WeakFieldTint(), "\u2588\u2588") +
                    QStringLiteral(" H &lt; 2000 nT: compass unreliable");
        // The model, date and elevation drawn: an official file (View, Lines Model) named with
        // its degree; the readout stays the main window's model.
        if (Shown)
            rows << QStringLiteral("Lines from ") + InputText(Shown->Input).toHtmlEscaped();
        const QString why = Shown ? QString::fromStdString(Shown->Problem) : Problem;
        if (!why.isEmpty())
            rows << QStringLiteral("<b>No lines:</b> ") + why.toHtmlEscaped();
    }
    Legend->setText(rows.join(QStringLiteral("<br>")));
    PlaceLegend(); // which sizes it
}

QString InputText(const OverlayInput& input) {
    const QString model = input.FullModelPath.empty()
                              ? QFileInfo(QString::fromStdString(input.ModelPath)).fileName()
                              : QFileInfo(QString::fromStdString(input.FullModelPath)).fileName() +
                                    QStringLiteral(" (full degree)");
    QString km = QString::number(static_cast<double>(Widen(input.Elevation)), 'g', 8);
    km.replace(QLatin1Char('.'), QLatin1Char(ProgramSettings().DecimalSeparator));
    return QStringLiteral("%1, %2, elevation %3 km")
        .arg(model, QString::fromStdString(input.DateText), km);
}

QStringList TMapOverlay::Description() const {
    QStringList lines;
    if (Isogonic)
        lines << QStringLiteral("Isogonic lines every %1\u00b0: east red, west blue, agonic green")
                     .arg(kIsogonicInterval);
    if (AnnualChange)
        lines << QStringLiteral("Annual change of D every %1\u2032/yr where H \u2265 6000 nT, "
                                "dashed")
                     .arg(kAnnualChangeInterval);
    if (Isogonic || AnnualChange) {
        lines << QStringLiteral("Shaded: H < 2000 nT, compass unreliable");
        if (Shown)
            lines << QStringLiteral("Lines from ") + InputText(Shown->Input);
    }
    return lines;
}

void TMapOverlay::PlaceLegend() {
    // In the bottom-left corner, and only while it covers at most half the picture's width and
    // height: a small window keeps its map. A row too long for half the width (a reason naming a
    // file's path) is wrapped rather than hiding the legend.
    // An empty legend is never shown, nor measured: measuring loads its font, which the map window
    // built hidden at start-up does not need yet.
    if (Legend->text().isEmpty()) {
        Legend->hide();
        return;
    }
    const int room = width() / 2 + 1 - 8;
    Legend->setWordWrap(false);
    Legend->adjustSize();
    if (Legend->width() > room && room > 0) {
        Legend->setWordWrap(true);
        Legend->resize(room, Legend->heightForWidth(room));
    }
    Legend->move(4, height() - Legend->height() - 4);
    Legend->setVisible(LegendWanted && !Legend->text().isEmpty() && Legend->width() <= room &&
                       Legend->height() + 8 <= height() / 2 + 1);
}

QPointF TMapOverlay::Project(double longitude, double latitude) const {
    return MapPicturePoint(longitude, latitude, size());
}

void TMapOverlay::DrawLines(QPainter& painter, const std::vector<gis::ContourLine>& lines,
                            bool change) {
    QFont labelFont = font();
    labelFont.setPixelSize(10);
    for (const gis::ContourLine& line : lines) {
        // A line stops at the edge of the weak field, which stays visible under the shading.
        if (line.Blackout)
            continue;
        const QColor colour = change ? ChangeColour(line.Level) : LineColour(line.Level);
        QPen pen(colour, !change && line.Level == 0 ? 2.5 : 1.2);
        if (change)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        QPolygonF points;
        for (const gis::GeoPoint& p : line.Points)
            points << Project(p.Longitude, p.Latitude);
        painter.drawPolyline(points);

        // Labels along the line, upright, on a white halo.
        const QString text = change ? ChangeLabel(line.Level) : DeclinationLabel(line.Level);
        double walked = 0;
        double next = kFirstLabel;
        for (int i = 1; i < points.size(); ++i) {
            const QPointF a = points[i - 1];
            const QPointF b = points[i];
            const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
            while (length > 0 && walked + length >= next) {
                const double f = (next - walked) / length;
                const QPointF at = a + (b - a) * f;
                next += kLabelSpacing;
                if (!rect().contains(at.toPoint()))
                    continue;
                double angle = std::atan2(b.y() - a.y(), b.x() - a.x()) * 180 / std::numbers::pi;
                if (angle > 90)
                    angle -= 180;
                else if (angle < -90)
                    angle += 180;
                QPainterPath path;
                path.addText(0, 0, labelFont, text);
                const QRectF box = path.boundingRect();
                // Where lines crowd together, near the magnetic poles, one label per place.
                const double reach = std::max(box.width(), box.height()) / 2 + 2;
                const QRectF around(at.x() - reach, at.y() - reach, 2 * reach, 2 * reach);
                bool crowded = false;
                for (const QRectF& taken : Taken)
                    crowded = crowded || taken.intersects(around);
                if (crowded)
                    continue;
                Taken.push_back(around);
                painter.save();
                painter.translate(at);
                painter.rotate(angle);
                painter.translate(-box.center());
                painter.strokePath(path, QPen(Qt::white, 3));
                painter.fillPath(path, colour);
                painter.restore();
                Placed.push_back({text, at});
            }
            walked += length;
        }
    }
}

void TMapOverlay::paintEvent(QPaintEvent*) {
    Placed.clear();
    Taken.clear();
    if (!Shown || (!Isogonic && !AnnualChange))
        return;
    QPainter painter(this);
    Paint(painter);
}

void TMapOverlay::PaintOn(QPainter& painter) {
    // The window's own labels stay those of its last painting.
    std::vector<PlacedLabel> placed = std::move(Placed);
    std::vector<QRectF> taken = std::move(Taken);
    Placed.clear();
    Taken.clear();
    if (Shown && (Isogonic || AnnualChange)) {
        painter.save();
        Paint(painter);
        painter.restore();
    }
    Placed = std::move(placed);
    Taken = std::move(taken);
}

void TMapOverlay::Paint(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Each mask pixel is centred on its node.
    const gis::GridLayout& g = Shown->Layout;
    const QPointF topLeft = Project(g.Longitude(0) - g.Step / 2, g.Latitude(0) + g.Step / 2);
    const QPointF bottomRight =
        Project(g.Longitude(g.Columns - 1) + g.Step / 2, g.Latitude(g.Rows - 1) - g.Step / 2);
    painter.drawImage(QRectF(topLeft, bottomRight), WeakMask);
    if (AnnualChange && Shown->HasAnnualChange)
        DrawLines(painter, Shown->AnnualChange, true);
    if (Isogonic)
        DrawLines(painter, Shown->Isogonic, false);
}

void TMapOverlay::resizeEvent(QResizeEvent*) {
    // The legend stays in the bottom-left corner as the picture is resized.
    PlaceLegend();
}

} // namespace norvane
