// chart_view.h - the map's charts: one element's lines, the magnetic poles with their tracks and
// the weak-field zones drawn over the map picture, with their View items, the time slider and
// File, Export Map and Print.
#pragma once

#include "chart_compute.h"
#include "chart_menus.h"
#include "chart_painting.h"

#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class QLabel;
class QSlider;
class QTimer;
class QToolButton;

namespace norvane {

class TChartJob;
class TImage;
class TMapOverlay;

// Covers the map picture it is made for and follows its size, letting every pointer event
// through; positions in the picture's projection (180 W to 180 E, 85 N to 85 S). Adds the chart
// items to the window's View and File menus (chart_menus.h), all off at start: the window is
// then as before. Everything is computed on the charts' own thread (chart_job.h); the window's
// thread and its pointer readout never wait for it.
class TChartView : public QWidget {
    Q_OBJECT
  public:
    TChartView(TImage* picture, QMenu* view, QMenu* file, QAction* before);
    ~TChartView() override;

    // The model file, date and elevation the charts are for (the window's activation); nothing
    // when they are unusable.
    void SetInput(const std::optional<OverlayInput>& input);
    // The map's lines, which exports and prints show with the charts.
    void SetOverlay(TMapOverlay* overlay) { Lines = overlay; }

    // The element drawn (nothing: no lines) and its interval (0: the element's default).
    void ShowElement(std::optional<ChartElement> element);
    void SetInterval(double interval);
    void ShowPoles(bool on);
    void ShowZones(bool on);
    // The time slider: shown, the charts are drawn for its year (the main window's day and month
    // in that year, from the file of that year's five years) instead of the main window's date.
    void ShowTimeSlider(bool on);
    // The year the charts are drawn for; nothing when they follow the main window's date.
    std::optional<int> SliderYear() const;

    const std::shared_ptr<const ChartLayers>& Layers() const { return Shown; }
    bool Busy() const;
    // The labels the last painting placed, and where.
    std::vector<QString> Labels() const;
    const std::vector<ChartLabel>& PlacedLabels() const { return Placed; }
    QLabel* Legend = nullptr;

    // Writes the map as shown (picture, lines, charts, legend; no controls) at width x height
    // pixels as PNG, SVG or PDF (by the file's ending); false when it could not be written.
    bool ExportMap(const QString& path, int width, int height) const;
    // Prints the map on one page with a heading; into pdfPath without a dialog when given.
    bool PrintMap(const QString& pdfPath = {});
    // The heading of a print: the model, date, elevation and what is drawn.
    QString Heading() const;
    // What the legends of an export and a print say: the model, date and elevation first, then
    // each kind of line and mark drawn.
    QStringList SceneLegend() const;

    // The label of a level with its unit: "10°E", "20000 nT", "+5′/yr", "-20 nT/yr".
    static QString LevelLabel(ChartElement element, double level);

    ChartMenus Items;
    QAction* Poles = nullptr;      // Items.Poles
    QAction* Zones = nullptr;      // Items.Zones
    QAction* TimeSlider = nullptr; // Items.TimeSlider
    // The time bar over the picture's foot: play and pause, the slider over the model series'
    // years and the year shown.
    QWidget* TimeBar = nullptr;
    QToolButton* Play = nullptr;
    QSlider* Years = nullptr;
    QLabel* YearLabel = nullptr;

  signals:
    void computed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Recompute();
    void Finished(std::shared_ptr<const ChartLayers> layers);
    void UpdateLegend();
    void AskInterval();
    void AskExport();
    void PlaceBars();
    void Step(); // one step of the playing slider
    // The input for the slider's year, or the main window's when the slider is hidden.
    std::optional<OverlayInput> DrawnInput() const;
    // The years of the time slider: an official file's own, else the main window's model
    // series.
    std::pair<int, int> SliderSpan() const;
    // "IGRF2025.MD, 06/15/2025, elevation 0 km" for the input drawn.
    QString InputLine(const OverlayInput& input) const;

    TImage* Picture;
    TMapOverlay* Lines = nullptr;
    std::optional<OverlayInput> Input;
    std::optional<ChartElement> Element;
    double ChosenInterval = 0;
    bool WithPoles = false, WithZones = false;
    std::shared_ptr<const ChartLayers> Shown;
    std::vector<ChartLabel> Placed;
    TChartJob* Job = nullptr;
    mutable std::map<std::string, std::pair<int, int>> FullModelSpans; // by file, read once
    QTimer* Player = nullptr;
};

} // namespace norvane
