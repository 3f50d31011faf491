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

} // namespace norvane
