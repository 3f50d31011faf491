// map_overlay.h - the lines of equal declination and of its annual change drawn over the map
// picture, with the weak-field regions and a legend.
#pragma once

#include "compute_overlay.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QPainter;

namespace norvane {

// The model, date and elevation of an input as the legends name them: "IGRF2025.MD, 06/15/2025,
// elevation 0 km", an official file "WMM2025.COF (full degree), ...".
QString InputText(const OverlayInput& input);

// Covers the map picture it is made for and follows its size; lets every pointer event through
// to the picture. Positions are those of the picture's projection: 180 W to 180 E across its
// width, 85 N to 85 S down its height, so that stretching keeps the lines on the coasts.
//
// Isogonic lines every 10 degrees: east (positive) red, west blue, the agonic line (0) green and
// heavier, each labelled along the line. Lines of annual change: dashed, magenta where the
// declination grows eastward, teal westward, grey at 0, labelled in minutes of arc a year.
// Regions where H is below 2000 nT are shaded lightly. The legend names what is shown, and why
// there are no lines when they cannot be computed.
class TMapOverlay : public QWidget {
    Q_OBJECT
  public:
    explicit TMapOverlay(QWidget* picture);

    void SetLayers(std::shared_ptr<const OverlayLayers> layers);
    // Why the window has no input for the lines (empty: it has one), for the legend when there
    // are no layers.
    void SetProblem(const QString& problem);
    // Whether the legend is wanted; it is shown only while it leaves most of the picture free.
    void SetLegendWanted(bool wanted);
    const std::shared_ptr<const OverlayLayers>& Layers() const { return Shown; }
    // Which of the two kinds of lines are drawn; the shading goes with either.
    void SetKinds(bool isogonic, bool annualChange);

    // A label as the last painting placed it, centred on Position.
    struct PlacedLabel {
        QString Text;
        QPointF Position;
    };
    const std::vector<PlacedLabel>& Labels() const { return Placed; }
    // Paints the lines and the shading as the window shows them (without the legend) onto a
    // painter whose coordinates are the widget's, for an export or a print: vector lines.
    void PaintOn(QPainter& painter);
    // What is drawn, in plain lines for an export's legend: each kind of line with its interval
    // and the shading.
    QStringList Description() const;
    QLabel* Legend = nullptr;

    // Colours, also those of the legend.
    static QColor LineColour(double declination);
    static QColor ChangeColour(double change);
    static QColor WeakFieldShade();
    // The shade as it shows over the picture's white.
    static QColor WeakFieldTint();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointF Project(double longitude, double latitude) const;
    void Paint(QPainter& painter);
    void DrawLines(QPainter& painter, const std::vector<gis::ContourLine>& lines, bool change);
    void UpdateLegend();
    void PlaceLegend();

    std::shared_ptr<const OverlayLayers> Shown;
    QImage WeakMask; // one pixel per grid node, the shade where the field is weak
    bool Isogonic = false;
    bool AnnualChange = false;
    bool LegendWanted = true;
    QString Problem;
    std::vector<PlacedLabel> Placed;
    std::vector<QRectF> Taken; // around the labels placed so far
};

} // namespace norvane
