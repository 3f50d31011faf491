// zelkori3.h - the map window TForm3 (unit Zelkori3): world map, pointer readout, projection
// values.
#pragma once

#include "zelkor.h"

#include <QDialog>

#include <memory>
#include <string>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;

namespace norvane {
class TImage;
class TMapOverlay;
class TChartView;
class TOverlayJob;
struct OverlayInput;
struct OverlayLayers;
} // namespace norvane

// Projection values, set once by FormCreate: the picture's top and bottom edges and its height's
// range in minutes of latitude, its left edge and its width's range in degrees of longitude.
extern Real48 MapTopMin;
extern Real48 MapBottomMin;
extern Real48 MapLatSpan;
extern Real48 MapLeftLon;
extern Real48 MapLonSpan;
// The model file path built by the last activation (at most 255 characters).
extern std::string MapModelPath;

// Degrees to minutes and back, each rounded to a Real48.
Real48 DegToMin(Real48 value);
Real48 MinToDeg(Real48 value);

// The latitude and longitude under pixel (X, Y) of the map drawn width x height pixels, by the
// projection values: the offsets, the latitude in minutes and both results each held as a Real48.
struct TMapPosition {
    Real48 Latitude;  // degrees, north positive
    Real48 Longitude; // degrees, east positive
};
TMapPosition PointerPosition(int X, int Y, int width, int height);

// The readout line for a position (signed degrees) and its declination (degrees, east
// positive), in the program's regional number style, e.g.
// "Lat. 45° 54.000' N    Lon. 73° 30.000' W    Var. 14.3°  W".
QString ReadoutLine(Real48 latitude, Real48 longitude, Real48 variation);

// The world map window: as the pointer moves over the map, the panel above it shows the
// pointer's latitude and longitude and the declination there, for the model, year, date and
// elevation of the main window. Shown modally; closing (File, Exit, the close command or Escape)
// only hides it.
class TForm3 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    // Handlers, named after control and event.
    void FormCreate(QObject* Sender);
    void FormActivate(QObject* Sender);
    void Exit1Click(QObject* Sender);
    void Image1MouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    // Normalises the program's short date format, exactly as the main window's ChgDateFmt.
    void ChgDateFmt();
    // View, Isogonic Lines and View, Annual Change Lines.
    void IsogonicLines1Click(QObject* Sender);
    void AnnualChangeLines1Click(QObject* Sender);
    // View, Lines Model: the model the lines and charts come from, shared with Field Details
    // (TFieldModelChoice); FieldModelChanged follows a change made there or here.
    void LinesModel1Click(QObject* Sender);
    void FieldModelChanged();
    void Legend1Click(QObject* Sender);

    // Controls, with the designer's names.
    QLabel* Panel1 = nullptr; // the readout line
    QMenuBar* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    norvane::TImage* Image1 = nullptr; // the map, stretched below the panel
    QAction* Exit1 = nullptr;
    // The lines over the map: the View menu with its two checkable items (both off at start) and
    // the legend's, the lines drawn over the picture and the progress of their computation in
    // the picture's top-right corner, clear of the readout.
    QMenu* View1 = nullptr;
    QAction* IsogonicLines1 = nullptr;
    QAction* AnnualChangeLines1 = nullptr;
    // View, Lines Model: "As the Main Window" (checked at start: the main window's model file,
    // through the library), or one of the official coefficient files beside the program at its
    // full degree; each action's data holds the file's name (empty for the main window's). The
    // charts, the poles and the zones take the same model.
    QMenu* LinesModel1 = nullptr;
    QActionGroup* LinesModels = nullptr;
    QAction* Legend1 = nullptr; // View, Legend: on at start
    norvane::TMapOverlay* Overlay = nullptr;
    // The charts beside them: one element's lines, the poles, the weak-field zones (chart_view.h).
    norvane::TChartView* Charts = nullptr;
    QProgressBar* OverlayProgress = nullptr;
    // The lines from the main window's model file: the grid by the library's row engine on every
    // core (OverlayRequest::ByLibraryRows); off, node by node through ZELKORC, which a stand-in
    // library can count.
    bool LinesByLibraryRows = true;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildLayout();
    // Shows the lines the View menu asks for, for the input of the last activation; computes
    // them only when the model file, the date or the elevation has changed since.
    void UpdateOverlay();
    // The full path of the file View, Lines Model names; empty for the main window's model.
    std::string LinesModelPath() const;
    void OverlayFinished(std::shared_ptr<const norvane::OverlayLayers> layers);

    norvane::TOverlayJob* OverlayJob = nullptr;
    bool ModuleAhead = false; // the lines' thread has been asked to open their module
    std::unique_ptr<norvane::OverlayInput> OverlayFor; // of the last activation; none: unusable
};

extern TForm3* Form3;
