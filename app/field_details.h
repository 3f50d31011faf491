// field_details.h - the Field Details window: the inputs and every field element of the main
// window's last successful calculation, their annual change, the grid angles, the warnings and
// the declination diagram.
#pragma once

#include "call_args.h"
#include "diagram_file.h"
#include "zelkor.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <string>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace norvane {
class TBearingConverter;
class TDeclinationDiagram;
class TFieldModelChoice;
namespace fullmodel {
struct FieldModel;
}
} // namespace norvane

// The arguments and the record of one successful call.
struct TCalculation {
    norvane::CallArgs Args;
    TFieldResult Record{};
};

class TFieldDetails : public QDialog {
    Q_OBJECT
  public:
    explicit TFieldDetails(QWidget* parent = nullptr);

    // Makes the second call (a year on) for the calculation and fills the window. When that call
    // fails, shows "Model file invalid" or "Data error" and returns false.
    bool Prepare(const TCalculation& calculation);

    // Takes its model from choice, shared with the map's lines and charts: Model shows it and
    // changes it for all of them, and the window follows a change made elsewhere.
    void UseModelChoice(norvane::TFieldModelChoice* choice);

    // Handlers, named after control and event.
    void ModelChoiceChange(QObject* Sender);
    void CopyButtonClick(QObject* Sender);
    void SaveButtonClick(QObject* Sender);

    // The window's content as text: what Copy puts on the clipboard.
    QString Text() const;
    // Writes the diagram as shown, as SaveDiagramFile does: of the type path's suffix names, else
    // chosenFilter's; width pixels across (0: the diagram's size on the screen, in device
    // pixels).
    norvane::DiagramSave SaveDiagram(const QString& path, const QString& chosenFilter = {},
                                     int width = 0) const;
    // The diagram's width on the screen in device pixels: Save Diagram's width at first.
    int DiagramPixelWidth() const;
    // Shows or hides the note that the main window's fields no longer hold the calculation shown.
    // A successful Prepare hides it.
    void ShowFieldsChanged(bool changed);
    // The label that shows the value of a caption ("Declination D", "Date", ...), or null.
    QLabel* ValueLabel(const QString& caption) const;

    // "As the main window" (the library's .MD call, as "Go!" made it), or one of the official
    // coefficient files beside the program, evaluated at its full degree with its uncertainty.
    QComboBox* ModelChoice = nullptr;
    norvane::TDeclinationDiagram* Diagram = nullptr;
    // A bearing typed in one frame, shown in all three at the point shown.
    norvane::TBearingConverter* Bearings = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* CloseButton = nullptr;
    // "The main window's fields have changed since this calculation; ...", hidden at first.
    QLabel* FieldsNote = nullptr;

  private:
    void AddLine(const QString& caption, const QString& value, bool heading, bool warning);
    // Fills the window for the calculation with the chosen model; false (with the message
    // shown) when it cannot.
    bool Show();

    // Chooses the library's tables: the window's Model and the shared choice.
    void BackToTables();

    TCalculation Calculation;
    norvane::TFieldModelChoice* Choice = nullptr;
    std::map<std::string, std::shared_ptr<const norvane::fullmodel::FieldModel>> FullModels;

    QWidget* Values = nullptr;
    QGridLayout* Grid = nullptr;
    QString Copied;
    QStringList DiagramTitle; // of a saved diagram: the place, the date, the elevation, the model
    QString LastFolder;       // of the last Save Diagram; the user's home at first
};
