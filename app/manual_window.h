// manual_window.h - Help, Contents: the manual shipped with the program, in a window of its own.
#pragma once

#include <QDialog>
#include <QString>

class QAction;
class QMenu;
class QTextBrowser;

namespace norvane {

// The manual's file: share/doc/norvane/manual.html beside the program's tree (the build tree's
// bin/../share, or an installed lib/norvane/../../share); empty when there is none.
QString ManualPath();

// A window beside the main window (not modal) showing the manual with its pictures; links
// within it followed, links out of it opened by the system.
class TManualWindow : public QDialog {
    Q_OBJECT
  public:
    explicit TManualWindow(QWidget* parent = nullptr);
    // Loads the manual; false (with the reason in the window) when it is not there.
    bool Load();
    QTextBrowser* Browser = nullptr;
};

// Puts Help, Contents (F1) before the item given, opening the manual window (one, reused).
QAction* AddHelpContents(QMenu* help, QAction* before, QWidget* owner);

// Shows the manual window of owner (made and loaded the first time), in front.
TManualWindow* OpenManual(QWidget* owner);

// F1 in window (one without a Help menu, such as the map shown modally, over whose showing the
// main window's Help, Contents is blocked) opens the manual window of its own.
QAction* AddHelpKey(QWidget* window);

} // namespace norvane
