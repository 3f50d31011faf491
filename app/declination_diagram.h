// declination_diagram.h - the declination diagram of topographic maps: true north, grid north
// and magnetic north from one foot, each angle labelled; its geometry and its painting.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

class QPainter;

namespace norvane {

// Where the diagram's parts go in a drawing area. Directions are degrees clockwise from up.
struct DiagramGeometry {
    // The angles to label, as computed.
    double Declination = 0;     // magnetic north from true north
    double Convergence = 0;     // grid north from true north
    double GridDeclination = 0; // magnetic north from grid north, in (-180, 180]
    // The directions drawn: the true angles, or, where two lines would lie closer than
    // kMinimumSpread, spread apart in the same order from true north (then NotToScale).
    double GridNorthDrawn = 0;
    double MagneticNorthDrawn = 0;
    bool NotToScale = false;
    // The arc of the grid declination: from grid north as drawn, clockwise (negative: counter-
    // clockwise) to magnetic north as drawn, the short way round.
    double ArcSpan = 0;
    QPointF Foot;
    double Length = 0; // of each line
    QPointF TrueNorthTip, GridNorthTip, MagneticNorthTip;
};

// Lines closer than this, in degrees, are spread apart.
inline constexpr double kMinimumSpread = 8.0;

// The geometry for the angles in a drawing area of the given size.
DiagramGeometry LayoutDiagram(double declination, double convergence, QSizeF size);

// The point at distance length from foot in a direction given in degrees clockwise from up.
QPointF Towards(QPointF foot, double degrees, double length);

// Paints the diagram by its geometry: a star on true north, "GN" on grid north, a half arrowhead
// and "MN" on magnetic north, the convergence, declination and grid declination in degrees and
// minutes with E or W, and "not to scale" when spread.
void PaintDiagram(QPainter& painter, const DiagramGeometry& g, const QFont& font);

// The widget that shows the diagram, laid out anew for its size.
class TDeclinationDiagram : public QWidget {
    Q_OBJECT
  public:
    explicit TDeclinationDiagram(QWidget* parent = nullptr);

    void SetAngles(double declination, double convergence);
    // The geometry of what the widget paints now, or would paint at size.
    DiagramGeometry Geometry() const;
    DiagramGeometry GeometryAt(QSizeF size) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double ShownDeclination = 0;
    double ShownConvergence = 0;
};

} // namespace norvane
