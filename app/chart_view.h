// chart_view.h - the map's charts: one element's lines, the magnetic poles with their tracks and
// the weak-field zones drawn over the map picture, with their View items and File, Export Map.
#pragma once

#include "chart_compute.h"

#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSlider;
class QTimer;
class QToolButton;

namespace norvane {

// Covers the map picture it is made for and follows its size, letting every pointer event
// through; positions in the picture's projection (180 W to 180 E, 85 N to 85 S). Adds to the
// window's View menu "Chart Lines" (None, or one of the fourteen elements), "Chart Interval…",
// "Magnetic Poles" and "Weak-Field Zones", and to its File menu "Export Map…" before the item
// given. All off at start: the window is then as before. Everything is computed on a thread of
// the view's own; the window's thread and its pointer readout never wait for it.
class TChartView : public QWidget {
    Q_OBJECT
  public:
    TChartView(QWidget* picture, QMenu* view, QMenu* file, QAction* before);
    ~TChartView() override;

    // The model file, date and elevation the charts are for (the window's activation); nothing
    // when they are unusable.
    void SetInput(const std::optional<OverlayInput>& input);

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
    bool Busy() const { return Running; }
    // The labels the last painting placed.
    const std::vector<QString>& Labels() const { return Placed; }
    QLabel* Legend = nullptr;

    // Writes the picture with every line, mark and legend at width x height pixels as PNG, SVG
    // or PDF (by the file's ending); false when it could not be written.
    bool ExportMap(const QString& path, int width, int height) const;

    // The label of a level with its unit: "10°", "20000 nT", "5′/yr", "-20 nT/yr".
    static QString LevelLabel(ChartElement element, double level);

    QAction* NoLines = nullptr;
    QAction* Interval = nullptr;
    QAction* Poles = nullptr;
    QAction* Zones = nullptr;
    QAction* Export = nullptr;
    QAction* TimeSlider = nullptr;
    QActionGroup* Elements = nullptr;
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
    void Finished(std::shared_ptr<const ChartLayers> layers, unsigned generation);
    void UpdateLegend();
    void AskInterval();
    void AskExport();
    QPointF Project(double longitude, double latitude) const;
    void PlaceBars();
    void Step(); // one step of the playing slider
    // The input for the slider's year, or the main window's when the slider is hidden.
    std::optional<OverlayInput> DrawnInput() const;

    std::optional<OverlayInput> Input;
    std::optional<ChartElement> Element;
    double ChosenInterval = 0;
    bool WithPoles = false, WithZones = false;
    std::shared_ptr<const ChartLayers> Shown;
    std::vector<QString> Placed;

    std::thread Worker;
    std::shared_ptr<std::atomic<bool>> Cancel;
    unsigned Generation = 0;
    bool Running = false;
    QTimer* Player = nullptr;
};

} // namespace norvane
