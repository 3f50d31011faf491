// field_details.h - the Field Details window: the inputs and every field element of the main
// window's last successful calculation, their annual change, the grid angles, the warnings and
// the declination diagram.
#pragma once

#include "call_args.h"
#include "zelkor.h"

#include <QDialog>
#include <QString>

class QGridLayout;
class QLabel;
class QPushButton;

namespace norvane {
class TDeclinationDiagram;
}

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

    // Handlers, named after control and event.
    void CopyButtonClick(QObject* Sender);
    void SaveButtonClick(QObject* Sender);

    // The window's content as text: what Copy puts on the clipboard.
    QString Text() const;
    // Writes the diagram as PNG, or as SVG when path ends in ".svg"; false when it cannot.
    bool SaveDiagram(const QString& path) const;
    // The label that shows the value of a caption ("Declination D", "Date", ...), or null.
    QLabel* ValueLabel(const QString& caption) const;

    norvane::TDeclinationDiagram* Diagram = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* CloseButton = nullptr;

  private:
    void AddLine(const QString& caption, const QString& value, bool heading, bool warning);

    QWidget* Values = nullptr;
    QGridLayout* Grid = nullptr;
    QString Copied;
};
