// map_click.h - a click on the map opens Field Details for the point under the pointer.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class TFieldDetails;
class TForm3;

namespace norvane {

// Watches the map window's picture: a left click (press and release without moving more than
// a few pixels) computes the point under the pointer with the main window's date, elevation and
// model file, and shows Field Details for it, beside the map (modeless, one window reused).
// A point the library cannot compute shows nothing.
class TMapClick : public QObject {
    Q_OBJECT
  public:
    explicit TMapClick(TForm3* map);

    // Field Details as the last click filled it; null before the first click.
    TFieldDetails* Details() const { return Window; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OpenAt(int x, int y);

    TForm3* Map;
    QPointer<QWidget> Picture; // the map's picture; compared, never reached, while it goes away
    TFieldDetails* Window = nullptr;
    QPoint Pressed;
    bool Down = false;
};

} // namespace norvane
