// messages.h - the program's message boxes: the error message box and the general error report.
#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

namespace norvane {

// Shows text in a modal message box of the error kind: caption "Error", error icon, one OK.
void ShowErrorMessage(const QString& text);

// Shows text in a modal message box of the warning kind over parent: the caption given, warning
// icon, one OK. For a request the program refuses and says why.
void ShowWarningMessage(QWidget* parent, const QString& caption, const QString& text);

// The application's general error report for an error that left a handler: a modal box captioned
// with the application title, with an error icon, showing message followed by a full stop.
void ShowErrorReport(const QString& message);

// Called with every box just before it is shown modally (the box is fully set up by then).
// Tests use it to read the box and close it; the program leaves it empty.
using MessageBoxObserver = std::function<void(QMessageBox& box)>;
void SetMessageBoxObserver(MessageBoxObserver observer);

} // namespace norvane
